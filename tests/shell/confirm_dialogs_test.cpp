// The frame's confirmation dialogs: driven by the keyboard (Left and Right move between OK and
// Cancel, Return presses the focused one), Esc never cancels, and the focused button after the
// dialog tells which button ended it. The save question's text follows what changed.
#include "shell/ConfirmDlgs.h"
#include "framework/Framework.h"
#include "res/dialogs.h"
#include "res/resource.h"
#include "OwnDesktop.h"
#include "TimedSteps.h"
#include <gtest/gtest.h>
#include <string>

using testing_support::PostKeyToFocus;
using testing_support::TimedSteps;

namespace {
// Initialised at namespace scope so that the call is made before a test here creates its windows;
// the call matters, not the stored value.
const bool g_ownDesktop = testing_support::UseOwnDesktop();

// Expected texts come from the same string table as the dialog's, so rewording a resource does not
// break these tests.
CString Loaded(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Works only while the dialog's window exists, so the tests call it from a timed step during
// DoModal and keep the result for afterwards.
CString DialogText(CDialog& dlg)
{
    CString text;
    dlg.GetDlgItemText(IDC_CONFIRM_TEXT, text);
    return text;
}

class ConfirmDialogTest : public ::testing::Test {
protected:
    // Declared before the window so that the application object is built first and destroyed last.
    CWinApp app{"confirmtest"};
    CWnd main;
    void SetUp() override
    {
        ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
        app.m_pMainWnd = &main;
    }
    void TearDown() override
    {
        // Cleared before the window goes, so the application never points at a destroyed main
        // window.
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
    }
};
}  // namespace

TEST(ConfirmLogic, ArrowsWrapBetweenTheTwoButtonsAndTheTextFollowsWhatChanged)
{
    // With two buttons, Left and Right both lead to the other one. Return and Up leave the focus
    // where it is.
    struct Move {
        int from;
        UINT key;
        int to;
    } moves[] = {{CONFIRM_OK, VK_LEFT, CONFIRM_CANCEL}, {CONFIRM_CANCEL, VK_LEFT, CONFIRM_OK},
                 {CONFIRM_OK, VK_RIGHT, CONFIRM_CANCEL}, {CONFIRM_CANCEL, VK_RIGHT, CONFIRM_OK},
                 {CONFIRM_CANCEL, VK_RETURN, CONFIRM_CANCEL}, {CONFIRM_OK, VK_UP, CONFIRM_OK}};
    for (const Move& m : moves) EXPECT_EQ(NextConfirmButton(m.from, m.key), m.to) << m.from << " key " << m.key;
    // The album flag outranks the configuration flag. With neither set the id is 0, which stands
    // for no text.
    EXPECT_EQ(SaveSettingsTextId(TRUE, TRUE), (UINT)IDS_ALBUM_CHANGED);
    EXPECT_EQ(SaveSettingsTextId(TRUE, FALSE), (UINT)IDS_ALBUM_CHANGED);
    EXPECT_EQ(SaveSettingsTextId(FALSE, TRUE), (UINT)IDS_CONFIG_CHANGED);
    EXPECT_EQ(SaveSettingsTextId(FALSE, FALSE), 0u);
}

TEST_F(ConfirmDialogTest, SaveQuestionIsAnsweredByTheKeysPosted)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;  // pressed one after the other (Esc first: it must change nothing)
        INT_PTR result;
        int focused;
    } cases[] = {
        {"Return at once: OK", {VK_ESCAPE, VK_RETURN}, IDOK, CONFIRM_OK},
        {"Right, Return: Cancel", {VK_ESCAPE, VK_RIGHT, VK_RETURN}, IDCANCEL, CONFIRM_CANCEL},
        {"Left wraps to Cancel", {VK_LEFT, VK_ESCAPE, VK_RETURN}, IDCANCEL, CONFIRM_CANCEL},
        {"Right, Right: back to OK", {VK_RIGHT, VK_RIGHT, VK_ESCAPE, VK_RETURN}, IDOK, CONFIRM_OK},
    };
    // One object serves all the cases, so each DoModal has to start on OK again. The second case
    // ends on Cancel; if that focus survived, Left in the third would land on OK and return IDOK.
    CSaveSettingsDlg dlg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.SetChangedFlags(TRUE, TRUE);
        CString text;
        bool openAfterEsc = false;
        std::vector<std::function<void()>> steps;
        steps.push_back([&] { text = DialogText(dlg); });
        for (UINT key : c.keys) {
            // The key is captured by value because the loop variable is gone when the step runs.
            // The window handle is read inside the step, since there is no window before DoModal.
            steps.push_back([key, &dlg] { PostKeyToFocus(key, false, dlg.m_hWnd); });
            // Queued directly behind Esc, before the Return that closes the dialog legitimately.
            if (key == VK_ESCAPE) steps.push_back([&] { openAfterEsc = dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd); });
        }
        TimedSteps run(steps);
        // -2 is neither IDOK nor IDCANCEL, so a dialog ended by the rescue fails the result check
        // below.
        run.SetRescue([&] { if (dlg.m_hWnd) dlg.EndDialog(-2); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_TRUE(run.Done());
        EXPECT_TRUE(openAfterEsc) << "Esc closed the dialog";
        EXPECT_EQ(dlg.GetFocusedButton(), c.focused);
        EXPECT_EQ(text, Loaded(IDS_ALBUM_CHANGED)) << "both flags: the album's text";
    }
}

TEST_F(ConfirmDialogTest, SaveQuestionTextsAndTheLeaveSearchModeQuestion)
{
    CSaveSettingsDlg save;
    struct Case {
        BOOL album, config;
        CString text;
    } cases[] = {{FALSE, TRUE, Loaded(IDS_CONFIG_CHANGED)}, {FALSE, FALSE, CString()}};
    for (const Case& c : cases) {
        save.SetChangedFlags(c.album, c.config);
        CString text;
        // Right moves from OK to Cancel and Return presses it. In the second round this works only
        // if the focus is back on OK, since Right from Cancel would wrap to OK.
        TimedSteps run({[&] { text = DialogText(save); }, [&] { PostKeyToFocus(VK_RIGHT, false, save.m_hWnd); },
                        [&] { PostKeyToFocus(VK_RETURN, false, save.m_hWnd); }});
        run.SetRescue([&] { if (save.m_hWnd) save.EndDialog(-2); });
        EXPECT_EQ(save.DoModal(), IDCANCEL);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(save.GetFocusedButton(), CONFIRM_CANCEL);
    }

    // The other question takes Esc the same way; its arrows are the dialog's own, and the
    // navigation's OnArrowKey moves and presses as in the save question.
    CExitSearchModeDlg leave;
    CString text;
    bool openAfterEsc = false;
    // Esc is posted as a real key, but Right and Return are handed straight to OnArrowKey. The
    // middle step records that the window survived Esc before Return ends the dialog.
    TimedSteps run({[&] { text = DialogText(leave); }, [&] { PostKeyToFocus(VK_ESCAPE, false, leave.m_hWnd); },
                    [&] { openAfterEsc = leave.m_hWnd != nullptr; }, [&] { leave.OnArrowKey(VK_RIGHT); },
                    [&] { leave.OnArrowKey(VK_RETURN); }});
    run.SetRescue([&] { if (leave.m_hWnd) leave.EndDialog(-2); });
    EXPECT_EQ(leave.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(text, Loaded(IDS_ASK_LEAVE_SEARCH_MODE));
    EXPECT_EQ(leave.GetFocusedButton(), CONFIRM_CANCEL);
}
