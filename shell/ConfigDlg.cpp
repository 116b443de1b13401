/*
 * Runs the configuration panel: three genre tabs with lists of file extensions, and a fourth tab
 * for the program font. Creation builds the controls, lays them out and then fills the lists; a
 * change of size repeats the layout. Extension and font edits wait until ApplyConfiguration
 * compares them with the loaded state and saves them, while connection programs go to
 * CConnectionPrograms as soon as they are added, deleted or chosen. The window number kept by the
 * frame tells which group of controls the arrow and Enter keys act on, so handlers set it as they
 * run.
 */
#include "shell/ConfigDlg.h"
#include "app/AppState.h"
#include "app/MainFrame.h"
#include "controls/FontManager.h"
#include "controls/HostKeys.h"
#include "controls/Sibling.h"
#include "controls/SkinBitmap.h"
#include "framework/Services.h"
#include "library/SearchResultStore.h"
#include "panes/BusyCursor.h"
#include "panes/GenreState.h"
#include "panes/PaneFrame.h"
#include "panes/RowData.h"
#include "res/bitmaps.h"
#include "res/config.h"
#include "res/resource.h"
#include "shell/ConnectionPrograms.h"
#include <algorithm>
#include <commdlg.h>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// The main frame as the panel sees it

namespace {
// Passes the panel's questions on to the global main frame, and falls back on two members of its
// own while there is none, so the panel can also run without a main frame.
class CMainFrameConfigLink : public IConfigFrame {
public:
    BOOL IsConfigChanged() override { return g_pMainFrame ? g_pMainFrame->m_bConfigChanged : m_bChanged; }
    void SetConfigChanged(BOOL bChanged) override
    {
        // The frame's flag is stored as exactly 1 or 0, whatever nonzero value comes in.
        if (g_pMainFrame)
            g_pMainFrame->m_bConfigChanged = bChanged ? 1 : 0;
        else
            m_bChanged = bChanged;
    }
    int GetWindowNo() override { return g_pMainFrame ? g_pMainFrame->GetWindowNo() : m_nWindowNo; }
    void SetWindowNo(int nWindowNo) override
    {
        // The local copy is what GetWindowNo returns while there is no main frame; with one, the
        // number is read from the frame instead.
        m_nWindowNo = nWindowNo;
        GetPaneFrame()->SetWindowNo(nWindowNo);
    }
    void ShowStatusMessage(UINT nID, int nCount) override
    {
        if (g_pMainFrame && g_pMainFrame->m_hWnd) g_pMainFrame->ShowStatusMessage(nID, nCount);
    }
    void PublishFont() override
    {
        // Without a live main window there is nothing to apply the font to, so the call does
        // nothing.
        if (!g_pMainFrame || !g_pMainFrame->m_hWnd) return;
        g_pMainFrame->ApplySettings();
        g_pMainFrame->UpdateStatusBarHeight();
    }
    int GetSizeClass() override { return g_nSizeClass; }
    int GetFrameRight() override
    {
        // Zero stands for "no frame"; LayoutConfigPanel then keeps the width of its own client
        // area.
        if (!g_pMainFrame || !g_pMainFrame->m_hWnd) return 0;
        CRect rc;
        g_pMainFrame->GetWindowRect(&rc);
        return rc.right;
    }

private:
    BOOL m_bChanged = FALSE;
    int m_nWindowNo = 0;
};

CMainFrameConfigLink s_mainFrameLink;
// Null means that GetConfigFrame hands out s_mainFrameLink.
IConfigFrame* s_pConfigFrame = nullptr;

// Asks the user for a program file. *path is written only when the dialog returns a file; on a
// cancel or a failure it keeps its old value and the result is FALSE.
BOOL ChooseProgramFile(HWND owner, CString* path)
{
    // Room for 32767 characters and the terminator. A path that does not fit makes the dialog call
    // fail, which the caller sees as a cancel.
    char file[32768] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    // Pairs of a description and a pattern, each ended by a null, with one more null to close the
    // list.
    ofn.lpstrFilter = "Play Program Files (*.exe)\0*.exe\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrDefExt = "*.*";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_CREATEPROMPT | OFN_ENABLESIZING |
                OFN_EXPLORER | OFN_HIDEREADONLY;
    AfxEnsureComStarted();  // the dialog shows the shell's folders, which are COM objects
    if (!::GetOpenFileNameA(&ofn)) return FALSE;
    *path = file;
    return TRUE;
}

// The function AddConnectionProgram calls to get a path; SetProgramFileChooser can replace it.
ProgramFileChooser s_programChooser = ChooseProgramFile;

// Enter on a genre tab's list checks and unchecks its selected rows in turn.
BOOL s_bEnterChecks = TRUE;

// The position of a row in kButtons is also the button's slot in m_buttons and its index in
// kRowSlot, so the three must keep the same order.
struct ButtonDesc {
    UINT id, bitmap, tip;
};
// The eight push buttons, in the order of m_buttons.
const ButtonDesc kButtons[8] = {
    {IDC_CFG_SELECT_MENU, IDB_BTN_SELECT_ALL, IDS_TIP_PROCESS_SPACE},
    {IDC_CFG_PROCESS_MENU, IDB_BTN_REGISTER, IDS_TIP_PROCESS_FILES},
    {IDC_CFG_DEFAULTS, IDB_BTN_DEFAULT_CONFIG, IDS_TIP_DEFAULT_CONFIG},
    {IDC_CFG_APPLY, IDB_BTN_SAVE, IDS_TIP_APPLY},
    {IDC_CFG_CONNECTION_PROGRAM, IDB_BTN_CONNECTION_PROGRAM, IDS_TIP_CONNECTION_PROGRAM},
    {IDC_CFG_ADD_EXTENSION, IDB_BTN_ADD_EXTENSION, IDS_TIP_ADD_EXTENSION},
    {IDC_CFG_ADVANCED, IDB_BTN_ADVANCED, IDS_TIP_ADVANCED},
    {IDC_CFG_DELETE_CONNECTION, IDB_BTN_DELETE_CONNECTION, IDS_TIP_DELETE_CONNECTION_PROGRAM},
};
// The button-row slot of each push button (-1: a program-row button).
const int kRowSlot[8] = {CFG_BTN_SELECT_MENU, CFG_BTN_PROCESS_MENU, CFG_BTN_DEFAULTS, CFG_BTN_APPLY,
                         -1, -1, CFG_BTN_ADVANCED, -1};

// Rectangles are left, top, right, bottom. The tabs adjoin, 64 pixels wide each, from 8 to 264.
// The command ids are the same as in the small set, so one set of handlers serves both sizes.
const SKIN_BUTTON_DESC kTabsNormal[4] = {
    {IDC_CFG_TAB_MUSIC, IDB_TAB_MUSIC, {8, 4, 72, 59}, IDS_GENRE_MUSIC},
    {IDC_CFG_TAB_IMAGE, IDB_TAB_IMAGE, {72, 4, 136, 59}, IDS_GENRE_IMAGE},
    {IDC_CFG_TAB_VIDEO, IDB_TAB_VIDEO, {136, 4, 200, 59}, IDS_GENRE_VIDEO},
    {IDC_CFG_TAB_FONT, IDB_TAB_ETC, {200, 4, 264, 59}, IDS_TIP_ETC},
};
// The small tabs adjoin as well, 40 pixels wide each, from 3 to 163.
const SKIN_BUTTON_DESC kTabsSmall[4] = {
    {IDC_CFG_TAB_MUSIC, IDB_TAB_MUSIC_SMALL, {3, 7, 43, 41}, IDS_GENRE_MUSIC},
    {IDC_CFG_TAB_IMAGE, IDB_TAB_IMAGE_SMALL, {43, 7, 83, 41}, IDS_GENRE_IMAGE},
    {IDC_CFG_TAB_VIDEO, IDB_TAB_VIDEO_SMALL, {83, 7, 123, 41}, IDS_GENRE_VIDEO},
    {IDC_CFG_TAB_FONT, IDB_TAB_ETC_SMALL, {123, 7, 163, 41}, IDS_TIP_ETC},
};
// The three share one rectangle because only its size, 33 by 36, matters here: PlaceButtonRow
// moves them to their places.
const SKIN_BUTTON_DESC kFontSizes[3] = {
    {IDC_CFG_FONT_SMALL, IDB_BTN_FONT_SMALL, {0, 0, 33, 36}, IDS_TIP_FONT_SMALL},
    {IDC_CFG_FONT_NORMAL, IDB_BTN_FONT_NORMAL, {0, 0, 33, 36}, IDS_TIP_FONT_NORMAL},
    {IDC_CFG_FONT_BIG, IDB_BTN_FONT_BIG, {0, 0, 33, 36}, IDS_TIP_FONT_BIG},
};

// This and the next arrays are indexed by genre, 0 to 2, the same index that m_lists, m_combos and
// m_editTexts use.
const UINT kListIds[3] = {IDC_CFG_LIST_MUSIC, IDC_CFG_LIST_IMAGE, IDC_CFG_LIST_VIDEO};
const UINT kComboIds[3] = {IDC_CFG_COMBO_MUSIC, IDC_CFG_COMBO_IMAGE, IDC_CFG_COMBO_VIDEO};
const UINT kEditIds[3] = {IDC_CFG_EDIT_MUSIC, IDC_CFG_EDIT_IMAGE, IDC_CFG_EDIT_VIDEO};
const UINT kIconBitmaps[3] = {IDB_EXT_ICONS_MUSIC, IDB_EXT_ICONS_IMAGE, IDB_EXT_ICONS_VIDEO};
const int kIconCounts[3] = {3, 6, 9};

// Gives the index in kButtons, or -1 for an id that is not there. GetButton turns -1 into a null
// pointer.
int SlotOf(UINT id)
{
    for (int i = 0; i < 8; ++i)
        if (kButtons[i].id == id) return i;
    return -1;
}

// The program font's height, as the layout measures the program row.
int ProgramFontHeight()
{
    // Tries the font settings, then the shared font, then falls back on -12. A negative lfHeight
    // is a character height, a positive one a cell height.
    if (CFontSettings* settings = g_fontManager.GetSettings()) return settings->GetCurrentLogFont()->lfHeight;
    LOGFONTA lf{};
    if (g_sharedFont.m_hObject && ::GetObjectA(g_sharedFont.m_hObject, sizeof lf, &lf)) return lf.lfHeight;
    return -12;
}

// The genre the panel opens on: the one the file lists show.
int StartGenre() { return IsValidGenre(g_nCurGenre) ? g_nCurGenre : 0; }

// The table in force, to be put back when a save fails.
std::vector<ExtFileEntry> TableEntries(int genre)
{
    std::vector<ExtFileEntry> entries;
    const GenreExtList& list = g_ExtTable[genre];
    // A genre with no name table gives an empty list.
    for (int i = 0; i < list.nCount && list.pNames; ++i) {
        ExtFileEntry entry;
        // Only names are read from the table, so each copied entry is marked as checked.
        entry.bChecked = 1;
        memcpy(entry.szExt, list.pNames[i], EXT_NAME_SIZE);
        entries.push_back(entry);
    }
    return entries;
}
}

// The link to use for this call. Callers ask again each time, so a frame set later takes effect at
// once.
IConfigFrame* GetConfigFrame() { return s_pConfigFrame ? s_pConfigFrame : &s_mainFrameLink; }
// Only the pointer is kept: the frame object must outlive its use here. Null brings back the main
// frame link.
void SetConfigFrame(IConfigFrame* frame) { s_pConfigFrame = frame; }

// Returns the chooser that was in use so the caller can put it back later; null selects the
// standard file dialog.
ProgramFileChooser SetProgramFileChooser(ProgramFileChooser chooser)
{
    ProgramFileChooser previous = s_programChooser;
    s_programChooser = chooser ? chooser : ChooseProgramFile;
    return previous;
}

// ---------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CConfigDlg, CDialog)

BEGIN_MESSAGE_MAP(CConfigDlg, CDialog)
    ON_WM_SETFOCUS()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_COMMAND(IDC_CFG_TAB_MUSIC, OnTabMusic)
    ON_COMMAND(IDC_CFG_TAB_IMAGE, OnTabImage)
    ON_COMMAND(IDC_CFG_TAB_VIDEO, OnTabVideo)
    ON_COMMAND(IDC_CFG_TAB_FONT, OnTabFont)
    ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_INVERT_SELECTION, OnInvertSelection)
    ON_COMMAND(ID_PROCESS_DELETE, OnProcessDelete)
    ON_COMMAND(ID_PROCESS_REGISTER, OnProcessRegister)
    ON_COMMAND(ID_PROCESS_UNREGISTER, OnProcessUnregister)
    ON_COMMAND(IDC_CFG_DEFAULTS, OnDefaultsButton)
    ON_COMMAND(IDC_CFG_ADD_EXTENSION, OnAddExtensionButton)
    ON_COMMAND(IDC_CFG_FONT_SMALL, OnFontSmall)
    ON_COMMAND(IDC_CFG_FONT_NORMAL, OnFontNormal)
    ON_COMMAND(IDC_CFG_FONT_BIG, OnFontBig)
    ON_COMMAND(IDC_CFG_ADVANCED, OnAdvanced)
    ON_COMMAND(IDC_CFG_APPLY, OnApplyButton)
    ON_COMMAND(IDC_CFG_CONNECTION_PROGRAM, OnConnectionProgramButton)
    ON_COMMAND(IDC_CFG_DELETE_CONNECTION, OnDeleteConnectionButton)
    ON_CBN_SELCHANGE(IDC_CFG_COMBO_MUSIC, OnComboMusic)
    ON_CBN_SELCHANGE(IDC_CFG_COMBO_IMAGE, OnComboImage)
    ON_CBN_SELCHANGE(IDC_CFG_COMBO_VIDEO, OnComboVideo)
    ON_EN_CHANGE(IDC_CFG_EDIT_MUSIC, OnEditMusic)
    ON_EN_CHANGE(IDC_CFG_EDIT_IMAGE, OnEditImage)
    ON_EN_CHANGE(IDC_CFG_EDIT_VIDEO, OnEditVideo)
END_MESSAGE_MAP()

CConfigDlg::CConfigDlg() : CDialog(IDD_CONFIG_PANEL) {}

CConfigDlg::~CConfigDlg()
{
    // The window has to go while the members still exist, because the teardown in PostNcDestroy
    // uses the buttons and the loaded lists.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// Returns a new panel that the caller then holds, or null when its window could not be created; in
// that case the object is deleted here.
IConfigPanel* CConfigDlg::MakePanel(CWnd* parent, const RECT& rc)
{
    CConfigDlg* panel = new CConfigDlg;
    if (!panel->CreatePanel(parent, rc)) {
        delete panel;
        return nullptr;
    }
    return panel;
}

BOOL CConfigDlg::CreatePanel(CWnd* parent, const RECT& rc)
{
    if (!Create(IDD_CONFIG_PANEL, parent)) return FALSE;
    MoveWindow(&rc);
    ShowWindow(SW_SHOW);
    // OnInitDialog has already laid the panel out, but at the size the dialog template gave it.
    // The layout is repeated now that the real rectangle is set.
    LayoutConfigPanel(m_nCurTab);
    return TRUE;
}

void CConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The first exchange attaches the list and combo objects to their controls. Later
    // UpdateData(TRUE) calls serve to copy the three edit texts into m_editTexts, where
    // AddExtension and OnEditChange read them.
    for (int g = 0; g < 3; ++g) {
        DDX_Control(pDX, kListIds[g], m_lists[g]);
        DDX_Control(pDX, kComboIds[g], m_combos[g]);
        DDX_Text(pDX, kEditIds[g], m_editTexts[g]);
    }
}

BOOL CConfigDlg::OnInitDialog()
{
    // Must come first: it runs the data exchange that attaches the lists and combos, and the code
    // below needs their windows.
    CDialog::OnInitDialog();

    m_bProgramAdded = 0;
    m_bDefaultsPressed = 0;
    m_nButtonRowIndex = 0;
    m_nProgramRowIndex = 0;
    m_bButtonRowEntered = 0;
    m_nCurTab = 0;
    // Size class 1 is the normal font, the same default used wherever there are no font settings.
    m_nFontIndex = 1;
    m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    // The sample starts as the font now in use, from the settings if there are any, otherwise from
    // the shared font.
    if (CFontSettings* settings = g_fontManager.GetSettings())
        m_sampleFont = *settings->GetCurrentLogFont();
    else if (g_sharedFont.m_hObject)
        ::GetObjectA(g_sharedFont.m_hObject, sizeof m_sampleFont, &m_sampleFont);
    LoadBitmapWithPalette(IDB_CONFIG_TAB_BACK, &m_bmpTabBack, nullptr);
    LoadBitmapWithPalette(IDB_CONFIG_FONT_FRAME, &m_bmpFontFrame, nullptr);
    LoadBitmapWithPalette(IDB_CONFIG_TAB_BACK_SMALL, &m_bmpTabBackSmall, nullptr);
    LoadBitmapWithPalette(IDB_SEPARATOR, &m_bmpSeparator, nullptr);
    LoadBitmapWithPalette(IDB_CONFIG_FONT_FRAME_SMALL, &m_bmpFontFrameSmall, nullptr);

    for (int g = 0; g < 3; ++g) {
        CCheckListCtrl& list = m_lists[g];
        list.SetOwner(this);
        list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        m_images[g].Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
        CBitmap icons;
        // Black in the icon strip becomes the transparent colour.
        if (LoadBitmapWithPalette(kIconBitmaps[g], &icons, nullptr)) m_images[g].Add(&icons, RGB(0, 0, 0));
        list.SetImageList(&m_images[g], LVSIL_SMALL);
        list.InsertColumnsFromSpec(",0");
        list.LoadHeaderState();
        if (g_sharedFont.m_hObject) list.SendMessage(WM_SETFONT, (WPARAM)g_sharedFont.m_hObject, FALSE);
        list.m_nGenre = g;
        list.m_nIconCount = kIconCounts[g];
        m_combos[g].SetFaceBitmaps(IDB_COMBO_LEFT, IDB_COMBO_BUTTON, IDB_COMBO_MIDDLE);
        m_combos[g].SetItemColors(RGB(255, 255, 255), RGB(0, 0, 0));
        // The edit stops at 255 characters. That is only the typing limit; CheckNewExtension still
        // turns down an extension that is too long.
        if (CWnd* edit = GetDlgItem(kEditIds[g])) ::SendMessageA(edit->m_hWnd, EM_LIMITTEXT, 255, 0);
    }
    m_combos[0].SetFocusItemColors(0, 0);
    CreateButtons();
    ApplyFontToControls();

    // Sets m_nCurTab, which the layout on the next line takes as its tab. The buttons must exist
    // by now, because both calls show, hide or move them.
    ShowConfigTab(StartGenre());
    LayoutConfigPanel(m_nCurTab);
    LoadExtensionLists();

    // The combos start disabled. FillConnectionProgramCombo enables the opening genre's combo if
    // it has programs; the other genres get theirs when their tab is opened.
    for (CSkinComboBox& combo : m_combos) combo.EnableWindow(FALSE);
    if (m_nCurTab < 3) FillConnectionProgramCombo(m_nCurTab);
    m_nProgramRowIndex = 0;
    return TRUE;
}

void CConfigDlg::CreateButtons()
{
    // The buttons are created at 0,0 and get their places later: four button-row ones and the
    // advanced one from PlaceButtonRow, the program-row ones from LayoutConfigPanel.
    for (int i = 0; i < 8; ++i) {
        auto button = std::make_unique<CSkinPushButton>();
        button->CreateFromBitmap(kButtons[i].bitmap, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, this,
                                 kButtons[i].id);
        button->SetFiveFrame(TRUE);
        button->SetToolTipText(kButtons[i].tip);
        m_buttons[i] = std::move(button);
    }
    m_buttons[SlotOf(IDC_CFG_SELECT_MENU)]->SetDropDownMenu(IDR_MENU_SELECT, this);
    m_buttons[SlotOf(IDC_CFG_PROCESS_MENU)]->SetDropDownMenu(IDR_MENU_PROCESS, this);
    CSkinPushButton* add = m_buttons[SlotOf(IDC_CFG_ADD_EXTENSION)].get();
    // Off until OnEditChange finds text in an edit. The drawn state and the window state are
    // separate, so both are set.
    add->EnableSkinButton(FALSE);
    add->EnableWindow(FALSE);

    int selected = 1;
    if (CFontSettings* settings = g_fontManager.GetSettings()) selected = settings->GetSelectedSizeClass();
    m_tabsNormal.CreateButtons(4, kTabsNormal, this, TRUE, 0);
    m_tabsSmall.CreateButtons(4, kTabsSmall, this, TRUE, 0);
    m_fontButtons.CreateButtons(3, kFontSizes, this, TRUE, selected);
    // Hidden for a start; ShowConfigTab then shows the tab group that fits the size, and the font
    // buttons when the font tab is opened.
    m_tabsSmall.ShowButtons(SW_HIDE);
    m_fontButtons.ShowButtons(SW_HIDE);
}

void CConfigDlg::DestroyButtons()
{
    m_tabsNormal.DestroyButtons();
    m_tabsSmall.DestroyButtons();
    m_fontButtons.DestroyButtons();
    for (auto& button : m_buttons) {
        // Each window is destroyed before its object is released. Empty slots and buttons whose
        // window is already gone are skipped, so a second call does no harm.
        if (button && button->m_hWnd) button->DestroyWindow();
        button.reset();
    }
}

void CConfigDlg::PostNcDestroy()
{
    // Windows destroys child windows before the parent gets its last message, so the buttons may
    // have no window left here; DestroyButtons checks for that.
    DestroyButtons();
    m_loadedLists = ExtFileContents();
    CDialog::PostNcDestroy();
}

void CConfigDlg::DestroyPanel()
{
    // Removes the window but leaves the object to its holder. Calling it again, or before
    // creation, does nothing.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// Null for an id that is not one of the eight buttons, and also before CreateButtons or after
// DestroyButtons, so callers test the result.
CSkinPushButton* CConfigDlg::GetButton(UINT id) const
{
    int slot = SlotOf(id);
    return slot >= 0 ? m_buttons[slot].get() : nullptr;
}

BOOL CConfigDlg::IsNormalSize() const { return GetConfigFrame()->GetSizeClass() == kSizeNormal; }

// ---------------------------------------------------------------------------------------------
// Tabs and layout

void CConfigDlg::ShowConfigTab(int tab)
{
    // Out-of-range tabs are pulled in: -1 becomes 0 and 7 becomes 3, the font tab.
    tab = std::clamp(tab, 0, 3);
    const BOOL genreTab = tab < 3;
    // Inside a host the connection programs and the extension edit are not offered: the combos,
    // the edits and the three program-row buttons stay hidden.
    const BOOL standalone = !g_bInHost;
    for (int g = 0; g < 3; ++g) {
        const BOOL mine = genreTab && g == tab;
        m_lists[g].ShowWindow(mine ? SW_SHOW : SW_HIDE);
        m_combos[g].ShowWindow(mine && standalone ? SW_SHOW : SW_HIDE);
        if (CWnd* edit = GetDlgItem(kEditIds[g])) edit->ShowWindow(mine && standalone ? SW_SHOW : SW_HIDE);
    }
    // The program row needs a genre tab, no host and enough room. The last condition comes from
    // the latest layout, so LayoutConfigPanel stores m_bProgramRowShown before it calls this
    // method.
    const int rowShow = genreTab && standalone && m_bProgramRowShown ? SW_SHOW : SW_HIDE;
    for (UINT id : {IDC_CFG_ADD_EXTENSION, IDC_CFG_DELETE_CONNECTION, IDC_CFG_CONNECTION_PROGRAM})
        if (CSkinPushButton* b = GetButton(id)) b->ShowWindow(rowShow);
    const BOOL normal = IsNormalSize();
    // The two tab groups cover the same area, so the group of the other size has to be hidden.
    GetTabGroup(normal).ShowButtons(SW_SHOW);
    GetTabGroup(!normal).ShowButtons(SW_HIDE);
    for (UINT id : {IDC_CFG_SELECT_MENU, IDC_CFG_PROCESS_MENU})
        if (CSkinPushButton* b = GetButton(id)) b->ShowWindow(genreTab ? SW_SHOW : SW_HIDE);
    m_fontButtons.ShowButtons(genreTab ? SW_HIDE : SW_SHOW);
    if (CSkinPushButton* b = GetButton(IDC_CFG_ADVANCED)) b->ShowWindow(genreTab ? SW_HIDE : SW_SHOW);
    m_nCurTab = tab;
    GetTabGroup(normal).SetCurSel(tab);
    Invalidate();
}

void CConfigDlg::LayoutConfigPanel(int tab)
{
    // A WM_SIZE can arrive during creation, before the lists are attached; there is nothing to lay
    // out then.
    if (!m_hWnd || !m_lists[0].m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    ConfigLayoutInput in;
    in.height = client.bottom;
    in.clientWidth = client.Width();
    in.width = client.right;
    // The frame's right edge is in screen coordinates and is converted to the panel's. With the
    // edge at 1000 and the panel's client area starting at 700, the width becomes 300.
    if (int right = GetConfigFrame()->GetFrameRight()) {
        CPoint edge(right, 0);
        ScreenToClient(&edge);
        in.width = edge.x;
    }
    in.fontHeight = ProgramFontHeight();
    in.normalSize = IsNormalSize();
    in.inHost = g_bInHost;
    in.comboClientWidth = m_combos[0].m_hWnd ? m_combos[0].GetClientWidth() : 0;
    // First of two passes. The place of the delete button depends on the combo's client width,
    // which is only known for certain once the combo has been moved.
    m_layout = ComputeConfigLayout(in);

    for (int g = 0; g < 3; ++g) {
        m_lists[g].MoveWindow(&m_layout.list);
        m_lists[g].SetColumnWidth(0, m_layout.columnWidth);
        m_combos[g].MoveWindow(&m_layout.combo);
        if (CWnd* edit = GetDlgItem(kEditIds[g])) edit->MoveWindow(&m_layout.edit);
    }
    // The combo's width may have changed: the delete button follows its client width.
    in.comboClientWidth = m_combos[0].GetClientWidth();
    // Only the delete button's place is taken from the second pass; the other values stay as the
    // first pass set them.
    m_layout.deleteConnectionButton = ComputeConfigLayout(in).deleteConnectionButton;
    m_ptSeparator = CPoint(0, m_layout.separatorY);
    // Stored before ShowConfigTab, which reads it to decide whether the program-row buttons are
    // visible.
    m_bProgramRowShown = m_layout.programRowShown ? 1 : 0;
    ShowConfigTab(tab);

    // Moves a button and keeps its size: the zero width and height are ignored because of
    // SWP_NOSIZE.
    auto place = [this](UINT id, CPoint pt) {
        if (CSkinPushButton* b = GetButton(id))
            b->SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(IDC_CFG_CONNECTION_PROGRAM, m_layout.connectionButton);
    place(IDC_CFG_ADD_EXTENSION, m_layout.addExtensionButton);
    place(IDC_CFG_DELETE_CONNECTION, m_layout.deleteConnectionButton);
    PlaceButtonRow();
    Invalidate();
}

void CConfigDlg::LayoutForTab(int nTab)
{
    // The layout ends in ShowConfigTab, which stores the new tab in m_nCurTab, so the old one is
    // kept here for the comparison. If the layout returns early, the tab has not changed and no
    // combo is refilled.
    const int before = m_nCurTab;
    LayoutConfigPanel(nTab);
    // Opened on another genre: that genre's programs fill its combo.
    if (m_nCurTab < 3 && m_nCurTab != before) FillConnectionProgramCombo(m_nCurTab);
}

void CConfigDlg::PlaceButtonRow()
{
    CRect client;
    GetClientRect(&client);
    CPoint pos[CFG_BTN_ROW_COUNT];
    // Positions come back by slot, and kRowSlot translates from the button's index. Buttons with
    // slot -1 are left out, since LayoutConfigPanel places them.
    PlaceConfigButtonRow(client.Width(), IsNormalSize(), pos);
    for (int i = 0; i < 8; ++i)
        if (kRowSlot[i] >= 0 && m_buttons[i])
            m_buttons[i]->SetWindowPos(nullptr, pos[kRowSlot[i]].x, pos[kRowSlot[i]].y, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The font buttons take three slots in a row from CFG_BTN_FONT_SMALL, so those slots must stay
    // next to each other in the order small, normal, big.
    for (int i = 0; i < 3; ++i)
        if (CSkinPushButton* b = m_fontButtons.GetButton(i))
            b->SetWindowPos(nullptr, pos[CFG_BTN_FONT_SMALL + i].x, pos[CFG_BTN_FONT_SMALL + i].y, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The argument is not used: the size is read from the frame, which must therefore have its new
// size class before this is called.
void CConfigDlg::ApplySizeClass(int)
{
    const BOOL normal = IsNormalSize();
    GetTabGroup(normal).ShowButtons(SW_SHOW);
    GetTabGroup(normal).SetCurSel(m_nCurTab);
    GetTabGroup(!normal).ShowButtons(SW_HIDE);
    LayoutConfigPanel(m_nCurTab);
}

void CConfigDlg::OnSize(UINT, int, int)
{
    Default();
    LayoutConfigPanel(m_nCurTab);
}

void CConfigDlg::ApplyFontToControls()
{
    HFONT font = (HFONT)g_sharedFont.m_hObject;
    // Without a shared font the controls keep the font they have. They hold the handle rather than
    // a copy, so this must run again when the shared font is replaced.
    if (!font) return;
    for (int g = 0; g < 3; ++g) {
        m_lists[g].SendMessage(WM_SETFONT, (WPARAM)font, TRUE);
        m_lists[g].UpdateWindow();
        m_combos[g].SendMessage(WM_SETFONT, (WPARAM)font, TRUE);
        if (CWnd* edit = GetDlgItem(kEditIds[g])) {
            edit->SendMessage(WM_SETFONT, (WPARAM)font, TRUE);
            edit->UpdateWindow();
        }
    }
}

// Returns the earlier state so a caller can restore it. FALSE can also mean that the button does
// not exist.
BOOL CConfigDlg::EnableApplyButton(BOOL bEnable)
{
    CSkinPushButton* apply = GetButton(IDC_CFG_APPLY);
    if (!apply) return FALSE;
    BOOL previous = apply->IsSkinButtonEnabled();
    apply->EnableSkinButton(bEnable);
    return previous;
}

// ---------------------------------------------------------------------------------------------
// Painting

BOOL CConfigDlg::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH CConfigDlg::OnCtlColor(CDC*, CWnd*, UINT)
{
    Default();
    // The panel keeps ownership of the brush; it has to exist for as long as the controls are
    // drawn with it.
    return (HBRUSH)m_whiteBrush.m_hObject;
}

void CConfigDlg::OnPaint()
{
    // Everything is drawn into a buffer, starting with a white fill of the whole client area. That
    // fill is needed because OnEraseBkgnd erases nothing.
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CBufferDC dc(&paint, client);
    ::FillRect(dc.m_hDC, &client, (HBRUSH)m_whiteBrush.m_hObject);
    const BOOL normal = IsNormalSize();
    const int w = client.Width();

    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // Stretches a whole bitmap over the given rectangle and then puts the old one back, so the
    // bitmap is not left selected in the memory DC. A bitmap that failed to load is skipped.
    auto stretch = [&](CBitmap& bitmap, int x, int y, int cx, int cy) {
        if (!bitmap.m_hObject) return;
        CSize size = GetBitmapSize((HBITMAP)bitmap.m_hObject);
        HGDIOBJ old = ::SelectObject(memory.m_hDC, bitmap.m_hObject);
        ::SetStretchBltMode(dc.m_hDC, COLORONCOLOR);
        ::StretchBlt(dc.m_hDC, x, y, cx, cy, memory.m_hDC, 0, 0, size.cx, size.cy, SRCCOPY);
        ::SelectObject(memory.m_hDC, old);
    };
    if (normal)
        stretch(m_bmpTabBack, 0, 0, w, 59);
    else
        stretch(m_bmpTabBackSmall, 0, 0, w, 42);

    if (m_nCurTab < 3) {
        // The line is two pixels high and starts one above the stored y: with 300 it covers rows
        // 299 and 300. Genre tabs need nothing more, hence the return.
        if (m_bProgramRowShown) stretch(m_bmpSeparator, m_ptSeparator.x, m_ptSeparator.y - 1, w, 2);
        return;
    }
    CBitmap& frame = normal ? m_bmpFontFrame : m_bmpFontFrameSmall;
    CSize size = GetBitmapSize((HBITMAP)frame.m_hObject);
    stretch(frame, 8, 69, size.cx, size.cy);

    // Built anew for each paint from m_sampleFont, which follows the font being edited, so a
    // choice can be seen before it is applied. It is deselected before it is deleted, as GDI
    // requires.
    HFONT font = ::CreateFontIndirectA(&m_sampleFont);
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, font);
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    ::SetTextColor(dc.m_hDC, RGB(0, 0, 0));
    // The text is centred in a box that starts where the frame does: 221 pixels wide in the normal
    // size, 121 in the small one, and 66 high in both.
    CRect sample(8, 69, normal ? 229 : 129, 135);
    std::wstring language;
    AfxLoadStringW(IDS_LANGUAGE, language);
    const wchar_t* text = language == L"\uD55C\uAD6D\uC5B4" ? L"\uAC00\uB098\uB2E4ABC" : L"ABC";
    ::DrawTextW(dc.m_hDC, text, -1, &sample, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_PATH_ELLIPSIS);
    ::SelectObject(dc.m_hDC, oldFont);
    ::DeleteObject(font);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CConfigDlg::OnLButtonDown(UINT, CPoint)
{
    NotifyHostOfUserAction();
    Default();
}

void CConfigDlg::OnMouseMove(UINT, CPoint point)
{
    OnMouseMoveBusyCursor(this, point);
    Default();
}

// The number belongs to the frame, not to the panel, so it can change between two calls; methods
// that need one steady value read it once into a local.
int CConfigDlg::GetWindowNo() { return GetConfigFrame()->GetWindowNo(); }

void CConfigDlg::SetWindowNo(int windowNo) { GetConfigFrame()->SetWindowNo(windowNo); }

// Only raises the flag. Whether the lists really differ from the loaded ones is worked out in
// ApplyConfiguration.
void CConfigDlg::OnCheckListEdited() { GetConfigFrame()->SetConfigChanged(TRUE); }

// ---------------------------------------------------------------------------------------------
// Tab buttons

void CConfigDlg::OnTabMusic() { OnGenreTab(0); }
void CConfigDlg::OnTabImage() { OnGenreTab(1); }
void CConfigDlg::OnTabVideo() { OnGenreTab(2); }

void CConfigDlg::OnGenreTab(int genre)
{
    // Tabs cannot be changed while a search runs; the keyboard gets here through SelectTab and
    // meets the same rule.
    if (g_bSearching) return;
    // RunMenuCommand leaves the last command's picture on the two menu buttons, so opening a genre
    // tab sets them back to their first faces.
    if (CSkinPushButton* b = GetButton(IDC_CFG_SELECT_MENU)) b->LoadButtonBitmap(IDB_BTN_SELECT_ALL);
    if (CSkinPushButton* b = GetButton(IDC_CFG_PROCESS_MENU)) b->LoadButtonBitmap(IDB_BTN_REGISTER);
    if (GetWindowNo() != CFG_WINDOW_TABS) SetWindowNo(CFG_WINDOW_TABS);
    if (genre != m_nCurTab) ShowConfigTab(genre);
    GetTabGroup(IsNormalSize()).SelectAndHighlight(genre);
    // Comes after the tab change, because the count and position used by the keys are refreshed
    // only for the current genre. It also runs when the tab was already open, which rereads the
    // programs.
    FillConnectionProgramCombo(genre);
}

void CConfigDlg::OnTabFont()
{
    if (g_bSearching) return;
    int selected = 1;
    if (CFontSettings* settings = g_fontManager.GetSettings()) selected = settings->GetSelectedSizeClass();
    m_fontButtons.SetCurSel(selected);
    // ShowConfigTab makes the font buttons visible; ShowFontTabFocus then brings their highlight
    // and the sample into line with the settings.
    if (m_nCurTab != CFG_TAB_FONT) ShowConfigTab(CFG_TAB_FONT);
    ShowFontTabFocus();
    GetTabGroup(IsNormalSize()).SelectAndHighlight(CFG_TAB_FONT);
    if (GetWindowNo() != CFG_WINDOW_TABS) SetWindowNo(CFG_WINDOW_TABS);
}

void CConfigDlg::ShowFontTabFocus()
{
    CFontSettings* settings = g_fontManager.GetSettings();
    int selected = settings ? settings->GetSelectedSizeClass() : 1;
    // The keyboard's place among the font items follows the selected size, so the next arrow key
    // starts from there. Without settings it is 1, and the sample stays as it was.
    m_nFontIndex = selected;
    m_fontButtons.SelectAndHighlight(selected);
    if (settings) m_sampleFont = *settings->GetEditedLogFont(selected);
    if (selected != 1)
        if (CSkinPushButton* b = GetButton(IDC_CFG_ADVANCED)) b->SetHighlight(FALSE);
    Invalidate();
}

void CConfigDlg::SelectTab(int nTab)
{
    // Tabs below 0 count as 0, and 3 or more opens the font tab.
    if (nTab < 3)
        OnGenreTab(std::max(0, nTab));
    else
        OnTabFont();
}

void CConfigDlg::HighlightTab(BOOL bOn)
{
    CSkinButtonGroup& tabs = GetTabGroup(IsNormalSize());
    // On highlights the current tab and takes the focus to the panel; off leaves the tab selected
    // and does not move the focus.
    if (bOn) {
        tabs.SelectAndHighlight(m_nCurTab);
        SetFocus();
    } else {
        tabs.SetCurSel(m_nCurTab);
    }
}

void CConfigDlg::OnSetFocus(CWnd*)
{
    // The panel keeps the focus it is given (its key filter reads the keys): the dialog's default
    // would hand it on to its first control, an empty extension list among them.
}

void CConfigDlg::FocusPanelList(int nTab)
{
    // The panel takes the focus first. On the font tab it keeps it, and PreTranslateMessage moves
    // among the font items from there.
    SetFocus();
    if (nTab >= 3)
        ShowFontTabFocus();
    else
        FocusListRows(m_lists[std::max(0, nTab)]);  // an empty list leaves the focus here
}

// ---------------------------------------------------------------------------------------------
// Menu buttons and their commands

void CConfigDlg::TrackSkinButtonMenu(CSkinButton*, UINT menuId, CPoint screen)
{
    ShowButtonMenu(menuId, screen.x, screen.y);
}

void CConfigDlg::ShowButtonMenu(UINT menuId, int x, int y)
{
    if (g_bSearching) return;
    // From here on the keys belong to the list, whose rows the menu's commands work on.
    SetWindowNo(CFG_WINDOW_LIST);
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup) {
        CCheckListCtrl& list = TabList();
        // Commands that would have nothing to work on are greyed: selecting in an empty list, and
        // processing when no row is selected.
        if (menuId == IDR_MENU_SELECT && list.GetItemCount() == 0) {
            popup->EnableMenuItem(ID_SELECT_ALL, MF_BYCOMMAND | MF_GRAYED);
            popup->EnableMenuItem(ID_INVERT_SELECTION, MF_BYCOMMAND | MF_GRAYED);
        }
        if (menuId == IDR_MENU_PROCESS && list.GetSelectedCount() == 0) {
            for (UINT id : {ID_PROCESS_REGISTER, ID_PROCESS_UNREGISTER, ID_PROCESS_DELETE})
                popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
        }
        TrackPanelMenu(*popup, CPoint(x, y));
    }
    menu.DestroyMenu();
}

void CConfigDlg::TrackPanelMenu(CMenu& popup, CPoint screen)
{
    // The choice comes back to this panel as a WM_COMMAND, which the message map sends to
    // OnSelectAll and the handlers next to it.
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CConfigDlg::OnSelectAll() { RunMenuCommand(ID_SELECT_ALL); }
void CConfigDlg::OnInvertSelection() { RunMenuCommand(ID_INVERT_SELECTION); }
void CConfigDlg::OnProcessDelete() { RunMenuCommand(ID_PROCESS_DELETE); }
void CConfigDlg::OnProcessRegister() { RunMenuCommand(ID_PROCESS_REGISTER); }
void CConfigDlg::OnProcessUnregister() { RunMenuCommand(ID_PROCESS_UNREGISTER); }

void CConfigDlg::ProcessSelectedExtensions(int action)
{
    // Actions count from 1, so entry 0 is only a filler; numbers outside 1 to 3 are ignored.
    static const UINT commands[] = {0, ID_PROCESS_DELETE, ID_PROCESS_REGISTER, ID_PROCESS_UNREGISTER};
    if (action >= 1 && action <= 3) RunMenuCommand(commands[action]);
}

void CConfigDlg::RunMenuCommand(UINT command)
{
    // The font tab has no list, so the commands do nothing there.
    if (m_nCurTab >= 3) return;
    CCheckListCtrl& list = TabList();
    CSkinPushButton* select = GetButton(IDC_CFG_SELECT_MENU);
    CSkinPushButton* process = GetButton(IDC_CFG_PROCESS_MENU);
    IConfigFrame* frame = GetConfigFrame();
    // Must be matched by EndWaitCursor at the end: a case that returned early would leave the wait
    // cursor on.
    BeginWaitCursor();
    switch (command) {
    case ID_SELECT_ALL:
        if (select) select->LoadButtonBitmap(IDB_BTN_SELECT_ALL);
        frame->ShowStatusMessage(IDS_STATUS_EXTENSIONS_SELECTED, list.SelectAllRows());
        break;
    case ID_INVERT_SELECTION: {
        if (select) select->LoadButtonBitmap(IDB_BTN_INVERT);
        // Counts the rows that lose their selection, not those that gain it: with 3 of 10 rows
        // selected, 7 end up selected and the message says 3.
        int released = 0;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            BOOL selected = (list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
            if (selected) ++released;
            list.SetItemState(row, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        }
        frame->ShowStatusMessage(IDS_STATUS_EXTENSIONS_DESELECTED, released);
        break;
    }
    case ID_PROCESS_DELETE:
        if (process) process->LoadButtonBitmap(IDB_BTN_DELETE);
        frame->ShowStatusMessage(IDS_STATUS_EXTENSIONS_DELETED, list.DeleteSelectedRows());
        // Deleting, registering and unregistering change what gets saved, so they raise the flag,
        // even when no row was selected. Selecting and inverting do not.
        frame->SetConfigChanged(TRUE);
        break;
    case ID_PROCESS_REGISTER:
        if (process) process->LoadButtonBitmap(IDB_BTN_REGISTER);
        frame->ShowStatusMessage(IDS_STATUS_EXTENSIONS_REGISTERED, list.SetCheckOnSelected(TRUE));
        frame->SetConfigChanged(TRUE);
        break;
    case ID_PROCESS_UNREGISTER:
        if (process) process->LoadButtonBitmap(IDB_BTN_UNREGISTER);
        frame->ShowStatusMessage(IDS_STATUS_EXTENSIONS_UNREGISTERED, list.SetCheckOnSelected(FALSE));
        frame->SetConfigChanged(TRUE);
        break;
    }
    EndWaitCursor();
}

// ---------------------------------------------------------------------------------------------
// Extensions

void CConfigDlg::LoadExtensionLists()
{
    // Kept as the state to compare with: IsExtensionListModified sets the rows on screen against
    // it.
    m_loadedLists = LoadExtensionListsFromFile();
    for (int g = 0; g < 3; ++g) {
        // Old rows go first, so loading again does not double them.
        m_lists[g].DeleteAllRows();
        for (const ExtFileEntry& entry : m_loadedLists.aGenres[g]) m_lists[g].AddCheckRow(entry.szExt, entry.bChecked);
    }
}

ExtFileContents CConfigDlg::GetExtensionLists() const
{
    ExtFileContents contents;
    for (int g = 0; g < 3; ++g) {
        const CCheckListCtrl& list = m_lists[g];
        // A list without a window counts as empty, so the result has three genres in any case.
        int count = list.m_hWnd ? list.GetItemCount() : 0;
        for (int row = 0; row < count; ++row) {
            ExtFileEntry entry;
            CString text = list.GetRowText(row);
            // At most EXT_NAME_SIZE - 1 characters are copied, so longer text is cut and the last
            // byte stays as the new entry had it.
            strncpy(entry.szExt, text, EXT_NAME_SIZE - 1);
            entry.bChecked = list.GetCheck(row) ? 1 : 0;
            contents.aGenres[g].push_back(entry);
        }
    }
    return contents;
}

BOOL CConfigDlg::IsExtensionListModified() const
{
    // The leading :: picks the free function of the same name, which compares the rows on screen
    // with the loaded lists.
    return ::IsExtensionListModified(GetExtensionLists(), m_loadedLists);
}

BOOL CConfigDlg::SaveExtensionLists()
{
    ExtFileContents lists = GetExtensionLists();
    std::vector<ExtFileEntry> before[GENRE_COUNT];
    // Taken before the write, since these copies are what goes back into the tables if it fails.
    for (int g = 0; g < GENRE_COUNT; ++g) before[g] = TableEntries(g);
    if (!m_extFile.WriteExtFile(lists)) {
        // The file on disk is still the old one: so is the table in force.
        for (int g = 0; g < GENRE_COUNT; ++g) SetGenreExtTable(g, before[g]);
        return FALSE;
    }
    // The comparison state moves on only after a successful write; after a failure the lists still
    // count as modified and can be applied again.
    m_loadedLists = lists;
    return TRUE;
}

void CConfigDlg::AddExtension()
{
    SetWindowNo(CFG_WINDOW_PROGRAMS);
    if (m_nCurTab >= 3) return;
    // Brings m_editTexts up to date with what is typed in the edits; the check below reads from
    // there.
    UpdateData(TRUE);
    CCheckListCtrl& list = TabList();
    // Taken from the list on screen, not from the file, so extensions added but not yet saved
    // count as duplicates and towards the limit.
    std::vector<ExtFileEntry> rows = GetExtensionLists().aGenres[m_nCurTab];
    char ext[EXT_NAME_SIZE];
    int row = -1;
    switch (CheckNewExtension(rows, m_editTexts[m_nCurTab], ext, &row)) {
    case NewExtension::Empty:
        return;
    case NewExtension::TooLong:
        AfxMessageBox(IDS_EXTENSION_TOO_LONG);
        return;
    case NewExtension::ListFull: {
        CString format, text;
        format.LoadString(IDS_EXTENSION_LIST_FULL);
        text.Format(format, (int)MAX_EXTS_PER_GENRE);
        AfxMessageBox(text);
        return;
    }
    case NewExtension::Duplicate:
        // The rows were read in list order, so the index of the duplicate is also its row number
        // in the list.
        list.SetSelectionMark(row);
        GetPaneFrame()->ShowNotice(NOTICE_EXTENSION_EXISTS);
        return;
    case NewExtension::Ok:
        // A new extension goes in unchecked; it takes a register command or a tick to switch it
        // on.
        list.AddCheckRow(ext, FALSE);
        GetConfigFrame()->SetConfigChanged(TRUE);
        return;
    }
}

void CConfigDlg::OnAddExtensionButton() { AddExtension(); }

void CConfigDlg::OnEditChange(UINT id)
{
    SetWindowNo(CFG_WINDOW_PROGRAMS);
    // Item 3 of the program row is the edit, so an arrow key pressed after typing moves on from
    // there.
    m_nProgramRowIndex = 3;
    UpdateData(TRUE);
    // Works only while the three edit ids are consecutive in the order music, image, video: the
    // video edit must give 2. Anything outside 0 to 2 leaves the button off.
    int genre = (int)(id - IDC_CFG_EDIT_MUSIC);
    BOOL enable = genre >= 0 && genre < 3 && !m_editTexts[genre].IsEmpty();
    if (CSkinPushButton* add = GetButton(IDC_CFG_ADD_EXTENSION)) {
        add->EnableWindow(enable);
        add->EnableSkinButton(enable);
    }
}

void CConfigDlg::OnEditMusic() { OnEditChange(IDC_CFG_EDIT_MUSIC); }
void CConfigDlg::OnEditImage() { OnEditChange(IDC_CFG_EDIT_IMAGE); }
void CConfigDlg::OnEditVideo() { OnEditChange(IDC_CFG_EDIT_VIDEO); }

void CConfigDlg::OnDefaultConfiguration()
{
    SetWindowNo(CFG_WINDOW_LIST);
    if (m_nCurTab == CFG_TAB_FONT) {
        // Makes ApplyConfiguration treat the fonts as changed even if the font manager reports no
        // modification.
        m_bDefaultsPressed = 1;
        g_fontManager.RestoreDefaults();
        if (CFontSettings* settings = g_fontManager.GetSettings())
            m_sampleFont = *settings->GetEditedLogFont(settings->GetSelectedSizeClass());
        m_fontButtons.SetCurSel(1);
        Invalidate();
    } else {
        // Only the current genre goes back to the built-in extensions, all of them checked. The
        // file is untouched until the lists are saved.
        CCheckListCtrl& list = TabList();
        list.DeleteAllRows();
        for (const ExtFileEntry& entry : MakeDefaultExtContents().aGenres[m_nCurTab]) list.AddCheckRow(entry.szExt, TRUE);
    }
    GetConfigFrame()->SetConfigChanged(TRUE);
}

void CConfigDlg::OnDefaultsButton() { OnDefaultConfiguration(); }

// ---------------------------------------------------------------------------------------------
// Fonts

void CConfigDlg::SelectFontSize(int sizeClass)
{
    SetWindowNo(CFG_WINDOW_LIST);
    // A null result keeps the old sample. The changed flag is not raised here, because
    // ApplyConfiguration asks the font manager itself.
    if (LOGFONTA* font = g_fontManager.SelectSizeClass(sizeClass)) m_sampleFont = *font;
    m_nFontIndex = sizeClass;
    m_fontButtons.SelectAndHighlight(sizeClass);
    Invalidate();
}

void CConfigDlg::OnFontSmall() { SelectFontSize(0); }
void CConfigDlg::OnFontNormal() { SelectFontSize(1); }
void CConfigDlg::OnFontBig() { SelectFontSize(2); }

void CConfigDlg::RunFontDialog()
{
    SetWindowNo(CFG_WINDOW_LIST);
    // A cancelled dialog leaves the sample as it was.
    if (!g_fontManager.ChooseUserFont()) return;
    if (CFontSettings* settings = g_fontManager.GetSettings())
        m_sampleFont = *settings->GetEditedLogFont(settings->GetSelectedSizeClass());
    Invalidate();
}

void CConfigDlg::OnAdvanced() { RunFontDialog(); }

// ---------------------------------------------------------------------------------------------
// Connection programs

void CConfigDlg::ReadProgramState(int genre)
{
    // Caches the count and the position for the arrow keys, which step through these two members
    // without reading the stored programs again.
    CConnectionPrograms programs;
    m_nProgramCount = programs.GetCount(genre);
    m_nProgramPos = programs.GetPosition(genre);
}

void CConfigDlg::FillConnectionProgramCombo(int genre)
{
    if (genre < 0 || genre > 2) return;
    CConnectionPrograms programs;
    int position = programs.GetPosition(genre);
    // The cached values describe the current tab only, so filling another genre's combo must not
    // change them.
    if (genre == m_nCurTab) ReadProgramState(genre);
    g_nConnProgPos[genre] = position;
    CSkinComboBox& combo = m_combos[genre];
    combo.ResetContent();
    std::vector<CString> names = programs.GetNames(genre);
    for (const CString& name : names) combo.AddString(name);
    combo.EnableWindow(!names.empty());
    // Positions count from 1 and combo items from 0: position 3 selects item 2, and position 0
    // gives -1, which selects nothing.
    combo.SetCurSel(position - 1);
}

void CConfigDlg::AddConnectionProgram()
{
    SetWindowNo(CFG_WINDOW_PROGRAMS);
    if (m_nCurTab >= 3) return;
    const int genre = m_nCurTab;
    CConnectionPrograms programs;
    // Read before the program is added, because the old count is the new item's index: with two
    // programs at 0 and 1, the new one goes in at 2.
    int count = programs.GetCount(genre);
    CString path;
    BOOL chosen = FALSE;
    {
        CWaitScope wait;  // the file dialog's loop dispatches the program's messages
        chosen = s_programChooser(m_hWnd, &path);
    }
    if (!chosen || path.IsEmpty()) return;
    CString name = ProgramNameFromPath(path);
    // The check goes by name, so a file in another folder is turned down if its path gives a name
    // already in use.
    if (programs.IsNameRegistered(genre, name)) {
        GetPaneFrame()->ShowNotice(NOTICE_PROGRAM_ALREADY_REGISTERED);
        return;
    }
    int position = programs.Add(genre, name, path);
    // Position 0 means the program was not added; the combo and the cached values have not been
    // touched yet.
    if (position == 0) return;
    CSkinComboBox& combo = m_combos[genre];
    combo.InsertString(count, name);
    combo.SetCurSel(count);
    g_nConnProgPos[genre] = position;
    m_bProgramAdded = 1;
    combo.EnableWindow(TRUE);
    UpdateData(TRUE);
    // The new program is the last one, so its position is also the new count.
    m_nProgramCount = position;
    m_nProgramPos = position;
    GetConfigFrame()->SetConfigChanged(TRUE);
}

void CConfigDlg::DeleteConnectionProgram()
{
    if (m_nCurTab >= 3) return;
    const int genre = m_nCurTab;
    CConnectionPrograms programs;
    if (programs.GetCount(genre) == 0) {
        // With no programs left, the combo is switched off before the message is shown.
        m_combos[genre].EnableWindow(FALSE);
        AfxMessageBox(IDS_NO_CONNECTION_PROGRAM_TO_DELETE);
        return;
    }
    int index = m_combos[genre].GetCurSel();
    if (!programs.Delete(genre, index).deleted) return;
    // Rebuilds the names, the selection, the cached count and the enabled state from what is
    // stored now, so none of them has to be corrected by hand.
    FillConnectionProgramCombo(genre);
}

void CConfigDlg::OnConnectionProgramButton() { AddConnectionProgram(); }

void CConfigDlg::OnDeleteConnectionButton()
{
    SetWindowNo(CFG_WINDOW_PROGRAMS);
    DeleteConnectionProgram();
}

void CConfigDlg::OnProgramChosen(int genre)
{
    CConnectionPrograms programs;
    int selection = m_combos[genre].GetCurSel();
    if (selection < 0) return;
    // Choosing the stored program again changes nothing and must not raise the changed flag. Item
    // 0 corresponds to stored position 1.
    if (selection + 1 == programs.GetStoredPosition(genre)) return;
    m_bComboChanged[genre] = 1;
    programs.WritePosition(genre, selection + 1);
    GetConfigFrame()->SetConfigChanged(TRUE);
    // ApplyConfiguration writes the positions from this array, so it must hold the new choice too,
    // or a later apply would put the old one back.
    g_nConnProgPos[genre] = selection + 1;
    if (genre == m_nCurTab) m_nProgramPos = selection + 1;
}

void CConfigDlg::OnComboMusic() { OnProgramChosen(0); }
void CConfigDlg::OnComboImage() { OnProgramChosen(1); }
void CConfigDlg::OnComboVideo() { OnProgramChosen(2); }

void CConfigDlg::StepProgramChoice(int step)
{
    if (m_nCurTab >= 3 || m_nProgramCount <= 0) return;
    CSkinComboBox& combo = m_combos[m_nCurTab];
    if (!combo.GetDroppedState()) combo.ShowDropDown(TRUE);
    // Moves the position and the selected item but stores nothing. SetCurSel sends no
    // selection-change notice, so OnProgramChosen does not run; ConfirmProgramChoice does the
    // writing when Enter is pressed.
    m_nProgramPos = StepProgramPosition(m_nProgramPos, step, m_nProgramCount);
    combo.SetCurSel(m_nProgramPos - 1);
}

void CConfigDlg::ConfirmProgramChoice()
{
    if (m_nCurTab >= 3) return;
    const int genre = m_nCurTab;
    CSkinComboBox& combo = m_combos[genre];
    combo.ShowDropDown(FALSE);
    // The stepped position is checked against the count before it is shown and written.
    int position = CheckedProgramPosition(m_nProgramPos, m_nProgramCount);
    combo.SetCurSel(position - 1);
    CConnectionPrograms programs;
    programs.WriteCount(genre, m_nProgramCount);
    programs.WritePosition(genre, position);
    g_nConnProgPos[genre] = position;
}

// ---------------------------------------------------------------------------------------------
// Apply

void CConfigDlg::ApplyConfiguration(int nMode)
{
    IConfigFrame* frame = GetConfigFrame();
    // The changes are collected first, PlanApply decides what they call for, and the rest of the
    // method carries out that plan.
    ConfigChanges changes;
    changes.listsChanged = IsExtensionListModified();
    changes.fontsChanged = g_fontManager.IsModified() || m_bDefaultsPressed;
    changes.programAdded = m_bProgramAdded;
    changes.flagSet = frame->IsConfigChanged();
    changes.comboChanged = m_bComboChanged[0] == 1 || m_bComboChanged[1] == 1 || m_bComboChanged[2] == 1;
    const ApplyPlan plan = PlanApply(changes, nMode != 0, GetPaneFrame()->GetHostWindow() != nullptr);

    // On this path nothing is saved: the panel raises the flag if asked to, shows the notice and
    // stops.
    if (plan.notifyHost) {
        if (plan.setFlag) frame->SetConfigChanged(TRUE);
        GetPaneFrame()->ShowNotice(NOTICE_CONFIG_MODIFIED);
        return;
    }
    if (plan.askUser && AfxMessageBox(IDS_CONFIG_MODIFIED, MB_OK) != IDOK) return;

    BOOL saved = TRUE;
    // A failed save does not stop the rest: fonts and program positions are still handled, but the
    // changed flag then stays set.
    if (plan.saveLists && !SaveExtensionLists()) {
        saved = FALSE;
        AfxMessageBox(IDS_EXTENSION_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
    if (plan.applyFonts) {
        // The order matters: the selected size becomes current, the font is made and saved from
        // it, and only then does the frame take the result.
        g_fontManager.ApplySelectedSizeClass();
        g_fontManager.RecreateFontAndSave();
        frame->PublishFont();
    }
    if (plan.writePositions) {
        CConnectionPrograms programs;
        for (int g = 0; g < 3; ++g) programs.WritePosition(g, g_nConnProgPos[g]);
    }
    if (plan.clearComboChanged)
        for (int& changed : m_bComboChanged) changed = 0;
    if (plan.clearProgramAdded) m_bProgramAdded = 0;
    // A save that failed leaves the change to be applied (and asked about at exit).
    if (plan.clearFlag && saved) frame->SetConfigChanged(FALSE);
}

void CConfigDlg::OnApplyButton()
{
    SetWindowNo(CFG_WINDOW_LIST);
    ApplyConfiguration(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void CConfigDlg::SetButtonLooks(int windowNo)
{
    // Lights the one button whose id is lit and clears the others of the group; 0 matches none, so
    // it clears them all.
    auto highlightOnly = [this](std::initializer_list<UINT> ids, UINT lit) {
        for (UINT id : ids)
            if (CSkinPushButton* b = GetButton(id)) b->SetHighlight(id == lit);
    };
    if (windowNo == CFG_WINDOW_BUTTONS) {
        static const UINT genreRow[] = {IDC_CFG_SELECT_MENU, IDC_CFG_PROCESS_MENU, IDC_CFG_DEFAULTS, IDC_CFG_APPLY};
        static const UINT fontRow[] = {IDC_CFG_DEFAULTS, IDC_CFG_APPLY};
        UINT lit = 0;
        // The font tab has two buttons in this row and genre tabs four. Index 3 is the apply
        // button on both, as 3 % 2 = 1 and 3 % 4 = 3.
        if (m_bButtonRowEntered) lit = m_nCurTab == CFG_TAB_FONT ? fontRow[m_nButtonRowIndex % 2] : genreRow[m_nButtonRowIndex % 4];
        highlightOnly({IDC_CFG_SELECT_MENU, IDC_CFG_PROCESS_MENU, IDC_CFG_DEFAULTS, IDC_CFG_APPLY}, lit);
    } else if (windowNo == CFG_WINDOW_PROGRAMS) {
        // The zeros at 1 and 3 stand for the combo and the edit, which get the input focus below
        // in place of a highlight. The index is used without a range check, so it must stay within
        // 0 to 4.
        static const UINT row[PROGRAM_ROW_ITEMS] = {IDC_CFG_CONNECTION_PROGRAM, 0, IDC_CFG_DELETE_CONNECTION, 0,
                                                    IDC_CFG_ADD_EXTENSION};
        highlightOnly({IDC_CFG_CONNECTION_PROGRAM, IDC_CFG_DELETE_CONNECTION, IDC_CFG_ADD_EXTENSION},
                      row[m_nProgramRowIndex]);
        if (m_nCurTab < 3) {
            if (m_nProgramRowIndex == 1) m_combos[m_nCurTab].SetFocus();
            if (m_nProgramRowIndex == 3)
                if (CWnd* edit = GetDlgItem(kEditIds[m_nCurTab])) edit->SetFocus();
        }
    }
}

void CConfigDlg::EnterKeyboardWindow(int windowNo)
{
    switch (windowNo) {
    case CFG_WINDOW_TABS:
        HighlightTab(TRUE);
        break;
    case CFG_WINDOW_BUTTONS:
        // Must be set before SetButtonLooks, which otherwise lights no button.
        m_bButtonRowEntered = 1;
        m_nButtonRowIndex = 0;
        SetButtonLooks(windowNo);
        break;
    case CFG_WINDOW_LIST:
        FocusPanelList(m_nCurTab);
        break;
    case CFG_WINDOW_PROGRAMS:
        // There is no program row inside a host, so there is nothing to enter.
        if (g_bInHost) break;
        m_nProgramRowIndex = 0;
        SetButtonLooks(windowNo);
        break;
    }
}

void CConfigDlg::EnterMenuButtons(int nButton)
{
    EnterKeyboardWindow(CFG_WINDOW_BUTTONS);
    if (nButton > 0) {
        // Brings the number into the row's range: in a row of four, 5 becomes 1. Button 0 is
        // already lit by the call above.
        m_nButtonRowIndex = nButton % ButtonRowItemCount(m_nCurTab);
        SetButtonLooks(CFG_WINDOW_BUTTONS);
    }
}

void CConfigDlg::LeaveMenuButtons() { LeaveKeyboardWindow(CFG_WINDOW_BUTTONS); }

void CConfigDlg::LeaveFontButtons()
{
    if (m_nCurTab != CFG_TAB_FONT) return;
    // Takes away only the highlight of the advanced button; the selected size keeps its mark.
    if (CSkinPushButton* b = GetButton(IDC_CFG_ADVANCED)) b->SetHighlight(FALSE);
}

void CConfigDlg::ReselectFontButton()
{
    if (m_nCurTab == CFG_TAB_FONT) ShowFontTabFocus();
}

void CConfigDlg::OnLeftRightKey(BOOL bRight) { MoveKeyboardItem(bRight ? 1 : -1); }

// Item 1 of the program row is the combo. The window number is not looked at here, unlike in the
// Up and Down case of PreTranslateMessage.
BOOL CConfigDlg::IsComboCurrent() { return !g_bInHost && m_nCurTab < 3 && m_nProgramRowIndex == 1; }

void CConfigDlg::OnComboUpDown(BOOL bDown)
{
    if (IsComboCurrent()) StepProgramChoice(bDown ? 1 : -1);
}

BOOL CConfigDlg::HasSelectedRow() { return m_nCurTab < 3 && TabList().GetSelectedCount() > 0; }

void CConfigDlg::SetProgramRowFocus(int nItem, BOOL bOn)
{
    // An item outside the row is ignored, which keeps m_nProgramRowIndex valid for SetButtonLooks.
    if (g_bInHost || nItem < 0 || nItem >= PROGRAM_ROW_ITEMS) return;
    if (bOn) {
        m_nProgramRowIndex = nItem;
        SetButtonLooks(CFG_WINDOW_PROGRAMS);
        return;
    }
    // Leaving clears all three buttons, whichever item was named, and keeps the row's index.
    for (UINT id : {IDC_CFG_CONNECTION_PROGRAM, IDC_CFG_DELETE_CONNECTION, IDC_CFG_ADD_EXTENSION})
        if (CSkinPushButton* b = GetButton(id)) b->SetHighlight(FALSE);
}

void CConfigDlg::LeaveKeyboardWindow(int windowNo)
{
    if (windowNo == CFG_WINDOW_TABS) HighlightTab(FALSE);
    if (windowNo == CFG_WINDOW_BUTTONS) {
        // With the flag cleared, SetButtonLooks finds no button to light and so clears the whole
        // row. The list and the program row need no such step here.
        m_bButtonRowEntered = 0;
        SetButtonLooks(windowNo);
    }
}

void CConfigDlg::MoveKeyboardItem(int step)
{
    m_nLastArrowKey = step < 0 ? VK_LEFT : VK_RIGHT;
    switch (GetWindowNo()) {
    case CFG_WINDOW_TABS:
        // SelectTab goes through the same handlers as a click, so the arrows change nothing while
        // a search runs.
        SelectTab(WrapIndex(m_nCurTab, step, 4));
        break;
    case CFG_WINDOW_BUTTONS:
        m_bButtonRowEntered = 1;
        m_nButtonRowIndex = WrapIndex(m_nButtonRowIndex, step, ButtonRowItemCount(m_nCurTab));
        SetButtonLooks(CFG_WINDOW_BUTTONS);
        break;
    case CFG_WINDOW_LIST:
        if (m_nCurTab != CFG_TAB_FONT) break;
        // Items 0 to 2 are the sizes and 3 is the advanced button; the number of items depends on
        // whether there is a host window.
        m_nFontIndex = WrapIndex(m_nFontIndex, step, FontItemCount(GetPaneFrame()->GetHostWindow() != nullptr));
        if (m_nFontIndex < 3) {
            SelectFontSize(m_nFontIndex);
            if (CSkinPushButton* b = GetButton(IDC_CFG_ADVANCED)) b->SetHighlight(FALSE);
        } else {
            // On the advanced button no size looks checked, but the size selected in the font
            // manager is left alone.
            m_fontButtons.UncheckAll();
            if (CSkinPushButton* b = GetButton(IDC_CFG_ADVANCED)) b->SetHighlight(TRUE);
        }
        break;
    case CFG_WINDOW_PROGRAMS:
        if (g_bInHost || m_nCurTab >= 3) break;
        m_nProgramRowIndex = WrapIndex(m_nProgramRowIndex, step, PROGRAM_ROW_ITEMS);
        SetButtonLooks(CFG_WINDOW_PROGRAMS);
        break;
    }
}

void CConfigDlg::OnEnterKey()
{
    // Read once, because the handlers called below set a new number.
    const int windowNo = GetWindowNo();
    if (windowNo == CFG_WINDOW_BUTTONS) {
        if (m_nCurTab == CFG_TAB_FONT) {
            // The font tab's row holds two buttons: an even index restores the defaults, an odd
            // one applies.
            if (m_nButtonRowIndex % 2 == 0)
                OnDefaultConfiguration();
            else
                ApplyConfiguration(FALSE);
            return;
        }
        // Until the row has been entered no button is lit, so Enter must not press one.
        if (!m_bButtonRowEntered) return;
        switch (m_nButtonRowIndex) {
        case 0:
        case 1: {
            if (g_bSearching) return;
            CSkinPushButton* b = GetButton(m_nButtonRowIndex == 0 ? IDC_CFG_SELECT_MENU : IDC_CFG_PROCESS_MENU);
            if (!b) return;
            CRect rc;
            // The menu opens at the button's lower left corner, in the screen coordinates that
            // TrackPopupMenu takes.
            b->GetWindowRect(&rc);
            ShowButtonMenu(m_nButtonRowIndex == 0 ? IDR_MENU_SELECT : IDR_MENU_PROCESS, rc.left, rc.bottom);
            return;
        }
        case 2:
            OnDefaultConfiguration();
            return;
        case 3:
            ApplyConfiguration(FALSE);
            return;
        }
        return;
    }
    // Enter in the program row is handled by PreTranslateMessage after this method returns.
    if (windowNo != CFG_WINDOW_LIST) return;
    if (m_nCurTab < 3) {
        // The direction flips with each Enter, whatever the rows' own state: the first checks
        // them, the next unchecks them. The switch is shared by the three genre tabs.
        TabList().SetCheckOnSelected(s_bEnterChecks);
        s_bEnterChecks = !s_bEnterChecks;
        GetConfigFrame()->SetConfigChanged(TRUE);
        return;
    }
    // Enter on the advanced button opens the font dialog. Unlike RunFontDialog, this path also
    // raises the changed flag once a font is chosen.
    if (m_nFontIndex == 3) {
        SetWindowNo(CFG_WINDOW_LIST);
        if (!g_fontManager.ChooseUserFont()) return;
        if (CFontSettings* settings = g_fontManager.GetSettings())
            m_sampleFont = *settings->GetEditedLogFont(settings->GetSelectedSizeClass());
        Invalidate();
        GetConfigFrame()->SetConfigChanged(TRUE);
        return;
    }
    SetWindowNo(CFG_WINDOW_LIST);
    // Enter on one of the three sizes applies the configuration straight away.
    ApplyConfiguration(TRUE);
}

BOOL CConfigDlg::PreTranslateMessage(MSG* pMsg)
{
    IPaneFrame* pane = GetPaneFrame();
    // Without the frame's accelerators the panel leaves its keys to the ordinary dialog handling.
    if (!pane->HasAccelerators()) return CDialog::PreTranslateMessage(pMsg);
    const WPARAM key = pMsg->wParam;
    if (pMsg->message == WM_KEYUP) {
        if (key == VK_ESCAPE) {
            // Escape goes to the host when the key is released. The press is swallowed further
            // down, so the dialog's own handling cannot take it as a cancel.
            pane->PassEscapeToHost();
            return TRUE;
        }
        if (key == VK_SHIFT) pane->SetShiftDown(FALSE);
    } else if (pMsg->message == WM_KEYDOWN && !IsHostArrowKey(pMsg)) {
        // Read before OnEnterKey runs, since that may change the number.
        const int windowNo = GetWindowNo();
        switch (key) {
        case VK_TAB: pane->PassTabKey(); return TRUE;
        case VK_RETURN:
            OnEnterKey();
            // The number must be the program row both before and after OnEnterKey, so one press of
            // Enter cannot act in two windows.
            if (windowNo == CFG_WINDOW_PROGRAMS && GetWindowNo() == CFG_WINDOW_PROGRAMS && !g_bInHost) {
                switch (m_nProgramRowIndex) {
                case 0: AddConnectionProgram(); break;
                case 1: ConfirmProgramChoice(); break;
                case 2: DeleteConnectionProgram(); break;
                // Items 3 and 4, the edit and its button, both add the typed extension.
                default: AddExtension(); break;
                }
            }
            return TRUE;
        case VK_SHIFT:
            pane->SetShiftDown(TRUE);
            return TRUE;
        case VK_ESCAPE:
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
            // Within the panel's four windows Left and Right move among the items; with any other
            // number they move the focus to a neighbouring pane. The test relies on the four
            // numbers being consecutive.
            if (windowNo >= CFG_WINDOW_TABS && windowNo <= CFG_WINDOW_PROGRAMS)
                MoveKeyboardItem(key == VK_LEFT ? -1 : 1);
            else if (key == VK_LEFT)
                pane->MoveFocusLeft();
            else
                pane->MoveFocusRight();
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            if (windowNo == CFG_WINDOW_PROGRAMS && m_nProgramRowIndex == 1 && !g_bInHost) {
                StepProgramChoice(key == VK_UP ? -1 : 1);
                return TRUE;
            }
            // FALSE lets the key go on to the control with the focus, such as the list, without
            // the frame's accelerators or the dialog's navigation seeing it.
            return FALSE;
        }
    }
    // Keys not handled above go to the frame's accelerators first and then to the dialog. A
    // released Shift also comes this way after its state is cleared.
    if (pane->TranslateFrameAccelerator(pMsg)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
