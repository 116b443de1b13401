#pragma once
// The configuration panel: a child dialog of the property pane with four tabs. The three genre
// tabs show the genre's search extensions in a check list with the genre's connection programs
// (a combo, add and delete buttons) and an edit for a new extension; the fourth tab chooses the
// size class and face of the program font and paints a sample. Apply writes what changed:
// "ExtFile.Info" and the extension table, the program positions, the fonts.
#include "controls/CheckListCtrl.h"
#include "controls/SkinButtonGroup.h"
#include "controls/SkinComboBox.h"
#include "framework/Dialog.h"
#include "framework/ImageList.h"
#include "shell/ConfigLogic.h"
#include "shell/ConfigPanel.h"
#include <memory>

// What the panel asks of the main window. The program's answers through the main frame; tests
// install their own.
class IConfigFrame {
public:
    virtual ~IConfigFrame() = default;
    // The frame's configuration-changed flag (the exit question and Apply read it).
    virtual BOOL IsConfigChanged() = 0;
    virtual void SetConfigChanged(BOOL bChanged) = 0;
    // Keyboard navigation's window number.
    virtual int GetWindowNo() = 0;
    virtual void SetWindowNo(int nWindowNo) = 0;
    // A status-line message with a count.
    virtual void ShowStatusMessage(UINT nID, int nCount) = 0;
    // The program font changed: every pane takes it and the status bar its height.
    virtual void PublishFont() = 0;
    // The size class of the window (0, 1 small; 2 normal).
    virtual int GetSizeClass() = 0;
    // The right edge of the main window in screen coordinates (0 when there is none).
    virtual int GetFrameRight() = 0;
};
// The frame in use (the main frame's unless one was set); never null.
IConfigFrame* GetConfigFrame();
// Sets the frame (null: back to the main frame's).
void SetConfigFrame(IConfigFrame* frame);

// Shows the file-open dialog for an executable; the seam lets tests answer in its place. TRUE
// with the chosen path when the user pressed OK.
typedef BOOL (*ProgramFileChooser)(HWND owner, CString* path);
ProgramFileChooser SetProgramFileChooser(ProgramFileChooser chooser);

// Window numbers of the panel in keyboard navigation.
enum {
    CFG_WINDOW_TABS = 7,
    CFG_WINDOW_BUTTONS = 8,
    CFG_WINDOW_LIST = 9,
    CFG_WINDOW_PROGRAMS = 10,
};
enum { CFG_TAB_FONT = 3 };

class CConfigDlg : public CDialog, public IConfigPanel, public ICheckListOwner, public ISkinMenuOwner {
    DECLARE_DYNAMIC(CConfigDlg)
public:
    CConfigDlg();
    ~CConfigDlg() override;

    // The maker registered for the property pane.
    static IConfigPanel* MakePanel(CWnd* parent, const RECT& rc);
    BOOL CreatePanel(CWnd* parent, const RECT& rc);

    // IConfigPanel
    CWnd* GetPanelWindow() override { return this; }
    void LayoutForTab(int nTab) override;
    void ApplySizeClass(int nSizeClass) override;
    int GetCurrentTab() override { return m_nCurTab; }
    void SelectTab(int nTab) override;
    void HighlightTab(BOOL bOn) override;
    BOOL EnableApplyButton(BOOL bEnable) override;
    void ApplyFontToControls() override;
    void OnEnterKey() override;
    void FocusPanelList(int nTab) override;
    void ApplyConfiguration(int nMode) override;
    void DestroyPanel() override;
    void EnterMenuButtons(int nButton) override;
    void LeaveMenuButtons() override;
    void LeaveFontButtons() override;
    void ReselectFontButton() override;
    void OnLeftRightKey(BOOL bRight) override;
    BOOL IsComboCurrent() override;
    void OnComboUpDown(BOOL bDown) override;
    BOOL HasSelectedRow() override;
    int GetProgramRowItem() override { return m_nProgramRowIndex; }
    void SetProgramRowFocus(int nItem, BOOL bOn) override;

    // ICheckListOwner
    void ProcessSelectedExtensions(int action) override;
    void OnCheckListEdited() override;
    int GetWindowNo() override;
    void SetWindowNo(int windowNo) override;

    // ISkinMenuOwner: the two menu buttons
    void TrackSkinButtonMenu(CSkinButton* button, UINT menuId, CPoint screen) override;

    void ShowConfigTab(int tab);
    void LayoutConfigPanel(int tab);
    void ShowButtonMenu(UINT menuId, int x, int y);

    // Extensions and fonts
    void LoadExtensionLists();
    BOOL IsExtensionListModified() const;
    // Writes the lists to "ExtFile.Info" and makes their checked rows the extension table.
    // When the file cannot be written the old file and the old table stay; FALSE then.
    BOOL SaveExtensionLists();
    void AddExtension();
    void OnDefaultConfiguration();
    void SelectFontSize(int sizeClass);
    void RunFontDialog();
    // The lists as they are now.
    ExtFileContents GetExtensionLists() const;

    // Connection programs
    void FillConnectionProgramCombo(int genre);
    void AddConnectionProgram();
    void DeleteConnectionProgram();
    void OnProgramChosen(int genre);
    // Enter on the combo of the program row: the position chosen by the keyboard is stored.
    void ConfirmProgramChoice();
    // Up (-1) or Down (+1) on the combo: the next program is selected, not yet stored.
    void StepProgramChoice(int step);

    // Keyboard: Left (-1) and Right (+1) within the current window number (7 to 10).
    void MoveKeyboardItem(int step);
    // Entering window 8, 9 or 10 by the keyboard.
    void EnterKeyboardWindow(int windowNo);
    void LeaveKeyboardWindow(int windowNo);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CCheckListCtrl& GetList(int genre) { return m_lists[genre]; }
    CSkinComboBox& GetCombo(int genre) { return m_combos[genre]; }
    CSkinPushButton* GetButton(UINT id) const;
    CSkinButtonGroup& GetTabGroup(BOOL normalSize) { return normalSize ? m_tabsNormal : m_tabsSmall; }
    CSkinButtonGroup& GetFontGroup() { return m_fontButtons; }
    const ConfigLayout& GetLayout() const { return m_layout; }
    const LOGFONTA& GetSampleFont() const { return m_sampleFont; }

    // --- members ---------------------------------------------------------------------------------
    int m_nProgramCount = 1;
    int m_nProgramPos = 1;
    int m_nProgramRowIndex = 0;
    int m_nLastArrowKey = 0;
    int m_nButtonRowIndex = 0;
    BYTE m_bButtonRowEntered = 0;
    int m_nFontIndex = 1;
    CExtFileInfo m_extFile;
    int m_bDefaultsPressed = 0;
    LOGFONTA m_sampleFont{};
    ExtFileContents m_loadedLists;
    int m_bProgramAdded = 0;
    int m_bComboChanged[3] = {0, 0, 0};
    BYTE m_bProgramRowShown = 0;
    CPoint m_ptSeparator;
    int m_nCurTab = 0;

protected:
    // Shows a menu button's popup; tests answer in its place.
    virtual void TrackPanelMenu(CMenu& popup, CPoint screen);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTabMusic();
    afx_msg void OnTabImage();
    afx_msg void OnTabVideo();
    afx_msg void OnTabFont();
    afx_msg void OnSelectAll();
    afx_msg void OnInvertSelection();
    afx_msg void OnProcessDelete();
    afx_msg void OnProcessRegister();
    afx_msg void OnProcessUnregister();
    afx_msg void OnDefaultsButton();
    afx_msg void OnAddExtensionButton();
    afx_msg void OnFontSmall();
    afx_msg void OnFontNormal();
    afx_msg void OnFontBig();
    afx_msg void OnAdvanced();
    afx_msg void OnApplyButton();
    afx_msg void OnConnectionProgramButton();
    afx_msg void OnDeleteConnectionButton();
    afx_msg void OnComboMusic();
    afx_msg void OnComboImage();
    afx_msg void OnComboVideo();
    afx_msg void OnEditChange(UINT id);
    afx_msg void OnEditMusic();
    afx_msg void OnEditImage();
    afx_msg void OnEditVideo();
    DECLARE_MESSAGE_MAP()

private:
    void OnGenreTab(int genre);
    void CreateButtons();
    void DestroyButtons();
    void ReadProgramState(int genre);
    void SetButtonLooks(int windowNo);
    void ShowFontTabFocus();
    void RunMenuCommand(UINT command);
    void PlaceButtonRow();
    BOOL IsNormalSize() const;
    int TabGenre() const { return m_nCurTab < 3 ? m_nCurTab : 0; }
    CCheckListCtrl& TabList() { return m_lists[TabGenre()]; }

    CBitmap m_bmpTabBack, m_bmpFontFrame, m_bmpTabBackSmall, m_bmpSeparator, m_bmpFontFrameSmall;
    CBrush m_whiteBrush;
    CSkinButtonGroup m_tabsNormal;
    CSkinButtonGroup m_fontButtons;
    CSkinButtonGroup m_tabsSmall;
    std::unique_ptr<CSkinPushButton> m_buttons[8];
    CImageList m_images[3];
    CCheckListCtrl m_lists[3];
    CSkinComboBox m_combos[3];
    CString m_editTexts[3];
    ConfigLayout m_layout;
};
