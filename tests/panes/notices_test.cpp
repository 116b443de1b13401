// ctest: lock
// ctest: lang
// Notices: every notice of the table in both interface languages as a message box (OK, or Yes
// and No for the search-mode question, whose answer comes back) while no host program runs;
// sent to the host program's window (the sibling stand-in, a real second process) as the
// show-notice command with its number while it runs, with no box; a host that hangs or has gone
// never holds the program, and one that has gone leaves the notice to the box. Numbers and
// actions outside the table reach nobody. The host's window title is global, hence the lock.
#include "panes/Notices.h"
#include "panes/PaneFrame.h"
#include "controls/Sibling.h"
#include "framework/Framework.h"
#include "RecorderWindow.h"
#include "SiblingProcess.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::RecordWhere;
using testing_support::RecorderWindow;
using testing_support::SiblingProcess;

namespace {

const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const LANGID kKorean = MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN);

struct NoticeCase {
    int number;
    int action;  // for notice 7
    UINT boxType;
    const wchar_t* english;
    const wchar_t* korean;
};

const NoticeCase kNotices[] = {
    {1, 0, MB_OK, L"You have to select Library node in the album group management !",
     L"앨범 그룹 관리에서 라이브러리 항목을 선택하세요!"},
    {2, 0, MB_OK, L"You have to select the lower node of Library node in the album group management !",
     L"앨범 그룹 관리에서 라이브러리 아래의 항목을 선택하세요!"},
    {3, 0, MB_OK, L"You can not change Library, Ext, or  Drive in the album goup management !",
     L"앨범 그룹 관리의 라이브러리, 확장자, 드라이브 항목은 변경할 수 없습니다!"},
    {5, 0, MB_OK, L"We can only support register or unregister the selected item in the search mode !",
     L"검색 관리 모드에서는 선택 항목의 등록과 해제만 할 수 있습니다!"},
    {6, 0, MB_OK, L"Please, first select the item !", L"먼저 항목을 선택하세요!"},
    {7, NOTICE_ACTION_REGISTER, MB_OK, L"Please, select to the extenstion to register.", L"등록할 확장자를 선택하세요."},
    {7, NOTICE_ACTION_UNREGISTER, MB_OK, L"Please, select to the extenstion to unregister.",
     L"해제할 확장자를 선택하세요."},
    {7, NOTICE_ACTION_DELETE, MB_OK, L"Please, select to the extenstion to delete.", L"삭제할 확장자를 선택하세요."},
    {8, 0, MB_OK, L"There is no file to move.", L"이동할 파일이 없습니다."},
    {9, 0, MB_OK, L"There is no group to drag in the FileManagerList.", L"앨범 그룹 관리에서 끌어 옮길 그룹이 없습니다."},
    {10, 0, MB_OK, L"Now, there is no connection program!", L"연결 프로그램이 없습니다!"},
    {12, 0, MB_OK, L"The program is already registered.", L"이미 등록된 프로그램입니다."},
    {13, 0, MB_OK, L"The Configuration is modified.", L"환경 설정이 변경되었습니다."},
    {14, 0, MB_OK, L"Album Setting is changed !", L"앨범 설정이 변경되었습니다!"},
    {15, 0, MB_OK, L"You have to select the file to play !", L"재생할 파일을 선택하세요!"},
    {16, 0, MB_OK, L"There is no extension to search !", L"검색할 확장자가 없습니다!"},
    {17, 0, MB_OK, L"There is already the extension to insert.", L"추가하려는 확장자가 이미 있습니다."},
    {18, 0, MB_YESNO, L"Do you want to exit from the search management mode ?", L"검색 관리 모드를 끝내시겠습니까?"},
    {19, 0, MB_OK, L"You have to select the lower node of the Drive node in the album group management !",
     L"앨범 그룹 관리에서 드라이브 아래의 항목을 선택하세요!"},
    {20, 0, MB_OK, L"You have to select the lower node of the Extension node in the album group management !",
     L"앨범 그룹 관리에서 확장자 아래의 항목을 선택하세요!"},
};

// A text as the message box gets it: through the ANSI code page (Korean needs code page 949;
// elsewhere both sides lose the same characters).
std::wstring ThroughAnsi(const std::wstring& text)
{
    return AfxAnsiToWide(AfxWideToAnsi(text.c_str()).c_str());
}

struct Box {
    std::wstring text;
    UINT type;
};

class NoticeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedLanguage = AfxGetResourceLanguage();
        g_hHostWnd = nullptr;
        AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT type) {
            boxes.push_back({AfxAnsiToWide(text), type & 0xF});
            return answer;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(nullptr);
        AfxSetResourceLanguage(m_savedLanguage);
        g_hHostWnd = nullptr;
    }
    std::vector<Box> boxes;
    int answer = IDOK;

private:
    LANGID m_savedLanguage = 0;
};

TEST_F(NoticeTest, WithoutTheHostEveryNoticeIsAMessageBoxInEitherLanguage)
{
    const struct {
        LANGID id;
        const char* name;
    } languages[] = {{kEnglish, "English"}, {kKorean, "Korean"}};
    for (const auto& language : languages) {
        AfxSetResourceLanguage(language.id);
        for (const NoticeCase& n : kNotices) {
            SCOPED_TRACE(std::string(language.name) + " notice " + std::to_string(n.number) + "/" +
                         std::to_string(n.action));
            const std::wstring expected = language.id == kKorean ? n.korean : n.english;
            if (language.id == kKorean && ::GetACP() == 949) {
                EXPECT_EQ(ThroughAnsi(expected), expected) << "code page 949 spells it";
            }
            // the question's answer comes back; the other notices answer OK
            for (int userAnswer : n.boxType == MB_YESNO ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK}) {
                boxes.clear();
                answer = userAnswer;
                EXPECT_EQ(GiveNotice(n.number, n.action), userAnswer);
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].text, ThroughAnsi(expected));
                EXPECT_EQ(boxes[0].type, n.boxType);
            }
            EXPECT_EQ(AfxAnsiToWide(NoticeText(n.number, n.action)), ThroughAnsi(expected));
        }
    }
}

TEST_F(NoticeTest, NumbersAndActionsOutsideTheTableReachNobody)
{
    RecorderWindow host({WM_SIBLING_COMMAND});
    const struct {
        int number, action;
    } outside[] = {{0, 0}, {4, 0}, {11, 0}, {21, 0}, {-1, 0}, {1000, 0}, {7, 3}, {7, -1}};
    for (HWND hostWindow : {(HWND) nullptr, host.hwnd()}) {
        g_hHostWnd = hostWindow;
        for (const auto& o : outside) {
            SCOPED_TRACE(std::to_string(o.number) + "/" + std::to_string(o.action));
            EXPECT_EQ(GiveNotice(o.number, o.action), 0);
            EXPECT_EQ(FindNotice(o.number) != nullptr, o.number == 7);
            EXPECT_TRUE(NoticeText(o.number, o.action).IsEmpty());
        }
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(NoticeTest, WhileTheHostRunsItIsSentEveryNoticeAndNothingShowsHere)
{
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    g_hHostWnd = host.Window();
    size_t from = 0;
    for (const NoticeCase& n : kNotices) {
        SCOPED_TRACE(n.number);
        // With the host the question is not asked here: the action that asked is left undone.
        EXPECT_EQ(GiveNotice(n.number, n.action), n.boxType == MB_YESNO ? IDNO : IDOK);
        std::string line;
        ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"how", "sent"},
                                                         {"wparam", "9"}, {"lparam", std::to_string(n.number)}}),
                                     &line, 15000, from, &from));
        ++from;
    }
    // The panes give theirs through the main window, which finds the host the same way.
    EXPECT_EQ(GetPaneFrame()->ShowNotice(NOTICE_NO_EXTENSION_TO_SEARCH), IDOK);
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "9"}, {"lparam", "16"}}),
                                 nullptr, 15000, from));
    EXPECT_TRUE(boxes.empty());
    // Nothing else reached the host: one command per notice.
    size_t commands = 0;
    for (const std::string& l : host.Lines())
        commands += RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}})(l);
    EXPECT_EQ(commands, std::size(kNotices) + 1);
    EXPECT_TRUE(host.Stop());
}

TEST_F(NoticeTest, AHungHostIsGivenUpOnAndAVanishedOneLeavesTheNoticeToTheBox)
{
    // A host that stops answering inside its handler holds the program only until the time-out.
    SiblingProcess hung;
    ASSERT_TRUE(hung.Start("host", "--hang-on-command 9 --hang-ms 30000"));
    g_hHostWnd = hung.Window();
    EXPECT_EQ(GiveNotice(NOTICE_SELECT_ITEM_FIRST), IDOK);
    EXPECT_TRUE(hung.WaitForLine(RecordWhere("hang", {{"by", "command"}})));
    EXPECT_TRUE(boxes.empty()) << "the host may still show it: no second notice here";
    hung.Release();
    EXPECT_TRUE(hung.Stop());

    // The host's window has gone while its handle is still known: the box shows the notice.
    ASSERT_FALSE(::IsWindow(g_hHostWnd));
    AfxSetResourceLanguage(kEnglish);
    answer = IDYES;
    EXPECT_EQ(GiveNotice(NOTICE_LEAVE_SEARCH_MODE), IDYES);
    answer = IDOK;
    EXPECT_EQ(GiveNotice(NOTICE_NO_FILE_TO_MOVE), IDOK);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"Do you want to exit from the search management mode ?");
    EXPECT_EQ(boxes[0].type, (UINT)MB_YESNO);
    EXPECT_EQ(boxes[1].text, L"There is no file to move.");
}

}  // namespace
