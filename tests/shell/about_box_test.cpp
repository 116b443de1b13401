// ctest: lang
// The About box: the hot-key list of the string table's language, text for text as the program
// shows it, in the read-only edit of the About template of that language.
#include "shell/AboutDlg.h"
#include "framework/Framework.h"
#include "framework/Resources.h"
#include "res/dialogs.h"
#include "OwnDesktop.h"
#include "TimedSteps.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::PostKeyToFocus;
using testing_support::TimedSteps;

namespace {
// The call matters rather than the value: a namespace-scope initialiser runs before main enters
// the tests, so it is done before a test opens a window.
const bool g_ownDesktop = testing_support::UseOwnDesktop();

// The lists, piece by piece as the program's About box holds them.
const std::wstring kEnglish = std::wstring() +
    L"* Menu View" + L"\r\n" + L"   Search \t\t\t\tAlt+S \r\n" + L"   Display Search Results\t\tAlt+V \r\n" +
    L"   Show PlayList\t\t\tAlt+P \r\n" + L"   Configuration \t\t\tAlt+C \r\n" + L"   Exit \t\t\t\tAlt+X \r\n" +
    L"* Album Group Mangamenet View" + L"\r\n" + L"   Delete Drive \t\t\tCtrl+Alt+D \r\n" +
    L"   Delete Extenstion \t\t\tCtrl+Alt+E \r\n" + L"   Add Library \t\t\tAlt+L \r\n" +
    L"   Modify Library \t\t\tAlt+M \r\n" + L"   Delete Library \t\t\tAlt+D \r\n" + L"\r\n" +
    L"* File Explorer View" + L"\r\n" + L"   Open Folder\t\t\tAlt+E \r\n" + L"   Update Folder \t\t\tF5 \r\n" + L"\r\n" +
    L"* File Management View" + L"\r\n" + L"   Process selected space \t\tAlt+1 \r\n" +
    L"     - Select all \t\t\tAlt+2 \r\n" + L"     - Invert selected item \t\tAlt+3 \r\n" +
    L"   Process selected files \t\tAlt+4 \r\n" + L"     - Move selected item \t\tAlt+5 \r\n" +
    L"     - Register selected item \t\tAlt+6 \r\n" + L"     - Unregister selected item \t\tAlt+7 \r\n" +
    L"     - Delete selected item \t\tAlt+8 \r\n" + L"   Preview Option \t\t\tAlt+9 \r\n" + L"\r\n" +
    L"* Configuration View" + L"\r\n" + L"   Process selected space \t\tShift+1 \r\n" +
    L"     - Select all \t\t\tShift+2 \r\n" + L"     - Invert selected items \t\tShift+3 \r\n" +
    L"   Process selected files \t\tShift+4 \r\n" + L"     - Register selected item \t\tShift+5 \r\n" +
    L"     - Unregister selected item \t\tShift+6 \r\n" + L"     - Delete selected item \t\tShift+7 \r\n" + L"\r\n" +
    L"* PlayList View" + L"\r\n" + L"   Select All \t\t\tCtrl+A \r\n" + L"\r\n" +
    L"* File Search View" + L"\r\n" + L"     - Register the select item(s) \t\tShift+8 \r\n" +
    L"     - Unregister the select item(s) \t\tShift+9 \r\n" +
    L"     - Change to Album Management mode \tCtrl+C \r\n";

// The leading empty std::wstring turns each + into string concatenation, since two wide literals
// cannot be added to each other. The Korean text compares equal only if the compiler reads this
// source in the encoding it is saved in.
const std::wstring kKorean = std::wstring() +
    L"* 메뉴 창에서" + L"\r\n" + L"   검색 \t\t\tAlt+S \r\n" + L"   검색 보기\t\t\tAlt+V \r\n" +
    L"   재생 목록 보기\t\tAlt+P \r\n" + L"   환경설정 \t\t\tAlt+C \r\n" + L"   종료 \t\t\tAlt+X \r\n" + L"\r\n" +
    L"* 앨범 그룹 관리 창에서" + L"\r\n" + L"   드라이브 삭제 \t\tCtrl+Alt+D \r\n" +
    L"   확장자 삭제 \t\t\tCtrl+Alt+E \r\n" + L"   라이브러리 추가 \t\tAlt+L \r\n" +
    L"   라이브러리 변경 \t\tAlt+M \r\n" + L"   라이브러리 삭제 \t\tAlt+D \r\n" + L"\r\n" +
    L"* 파일 익스플로러 창에서" + L"\r\n" + L"   폴더 보기 \t\t\tAlt+E \r\n" + L"   폴더 업데이트 \t\tF5 \r\n" + L"\r\n" +
    L"* 파일 관리 창에서" + L"\r\n" + L"   선택 영역 \t\t\tAlt+1 \r\n" + L"     - 전체 선택 \t\tAlt+2 \r\n" +
    L"     - 선택 영역 반전 \t\tAlt+3 \r\n" + L"   항목 처리 \t\t\tAlt+4 \r\n" +
    L"     - 선택 항목 이동 \t\tAlt+5 \r\n" + L"     - 선택 항목 등록 \t\tAlt+6 \r\n" +
    L"     - 선택 항목 해제 \t\tAlt+7 \r\n" + L"     - 선택 항목 삭제 \t\tAlt+8 \r\n" +
    L"   자세히 \t\t\tAlt+9 \r\n" + L"\r\n" +
    L"* 환경 설정 창에서" + L"\r\n" + L"   선택 영역 \t\t\tShift+1 \r\n" + L"     - 전체 선택 \t\tShift+2 \r\n" +
    L"     - 선택 영역 반전 \t\tShift+3 \r\n" + L"   항목 처리 \t\t\tShift+4 \r\n" +
    L"     - 선택 항목 등록 \t\tShift+5 \r\n" + L"     - 선택 항목 해제 \t\tShift+6 \r\n" +
    L"     - 선택 항목 삭제 \t\tShift+7 \r\n" + L"\r\n" +
    L"* 재생 목록 창에서" + L"\r\n" + L"   전체 선택 \t\t\tCtrl+A \r\n" + L"\r\n" +
    L"* 파일 검색 창에서" + L"\r\n" + L"     - 선택 항목 등록 \t\tShift+8 \r\n" +
    L"     - 선택 항목 해제 \t\tShift+9 \r\n" + L"     - 앨범관리 모드로 전환 \tCtrl+C \r\n";

std::wstring WindowTextW(HWND wnd)
{
    // The length excludes the terminator, so the buffer needs one character more. "About KYZL"
    // gives n = 10 and a buffer of 11, and the resize to the 10 characters copied drops the
    // terminator again. A window without text gives an empty string.
    int n = ::GetWindowTextLengthW(wnd);
    std::wstring text(n + 1, L'\0');
    text.resize(::GetWindowTextW(wnd, text.data(), n + 1));
    return text;
}

// Walks the direct children in z-order, from the top child until GW_HWNDNEXT returns null; windows
// nested inside a child are not visited.
std::vector<std::wstring> ChildTexts(HWND dlg)
{
    std::vector<std::wstring> texts;
    for (HWND child = ::GetWindow(dlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        texts.push_back(WindowTextW(child));
    return texts;
}

// Matches a whole window text, so a label that merely contains the wanted words does not count.
bool Has(const std::vector<std::wstring>& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
}  // namespace

TEST(HotKeyList, EachLanguageTextForText)
{
    EXPECT_EQ(HotKeyListText(false), kEnglish);
    EXPECT_EQ(HotKeyListText(true), kKorean);
    // The English list has no blank line after its first group, the Korean one has.
    EXPECT_EQ(HotKeyListText(false).find(L"Alt+X \r\n\r\n"), std::wstring::npos);
    EXPECT_NE(HotKeyListText(true).find(L"Alt+X \r\n\r\n"), std::wstring::npos);
}

// DoModal blocks until the dialog ends, so the steps are prepared beforehand and read the controls
// while the window exists. The comparisons follow once it has closed.
TEST(AboutBox, ShowsTheListOfTheStringTablesLanguageAndEndsWithOk)
{
    CWinApp app("abouttest");
    // PRIMARYLANGID drops the sublanguage bits, for example 0x0412 becomes 0x12, which is
    // LANG_KOREAN.
    const bool korean = PRIMARYLANGID(AfxGetResourceLanguage()) == LANG_KOREAN;
    EXPECT_EQ(IsKoreanStringTable(), korean);

    CAboutDlg dlg;
    // The steps capture these by reference, so they must outlive DoModal. Their empty and zero
    // starting values make the later checks fail if the first step did not fill them.
    std::wstring list, caption;
    std::vector<std::wstring> texts;
    LONG editStyle = 0;
    // Order matters: the first step leaves the focus on OK, and the second sends Return to
    // whatever has the focus.
    TimedSteps steps({
        [&] {
            // A failed ASSERT returns from this lambda only, not from the test, so the
            // expectations after DoModal still run.
            ASSERT_NE(dlg.m_hWnd, nullptr);
            HWND edit = ::GetDlgItem(dlg.m_hWnd, IDC_HOTKEY_LIST);
            ASSERT_NE(edit, nullptr);
            list = WindowTextW(edit);
            editStyle = ::GetWindowLongA(edit, GWL_STYLE);
            caption = WindowTextW(dlg.m_hWnd);
            texts = ChildTexts(dlg.m_hWnd);
            ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDOK));
        },
        [&] { PostKeyToFocus(VK_RETURN, false, dlg.m_hWnd); },
    });
    // Must be set before DoModal blocks. Ending with -2, which differs from IDOK, makes a rescued
    // run fail the result check instead of passing as a normal close.
    steps.SetRescue([&] { if (dlg.m_hWnd) dlg.EndDialog(-2); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(list, korean ? kKorean : kEnglish);
    EXPECT_EQ(caption, L"About KYZL");
    EXPECT_TRUE(Has(texts, L"KYZL Version 1.1.0.2"));
    EXPECT_TRUE(Has(texts, korean ? L"단축키 리스트" : L"Hot-Key List"));
    // Each style is tested as a single bit, so other styles on the edit do not affect the result.
    EXPECT_TRUE(editStyle & ES_MULTILINE);
    EXPECT_TRUE(editStyle & ES_READONLY);
    EXPECT_TRUE(editStyle & WS_VSCROLL);
}
