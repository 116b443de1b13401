/*
 * Runs a painted popup that lets the user check folders and start a first search. OnInitDialog
 * builds the controls, shapes the window and checks the preset folders; keys and buttons then lead
 * to OnStartSearch or OnCancel, which both close through EndAutoSearchDialog. Checked folders
 * travel from m_tree to m_folderList and on to the explorer panel. The button pointers are null
 * before OnInitDialog and after closing, and several methods test them to see whether the dialog
 * is live. m_pSite may be null; the dialog then works but starts no search.
 */
#include "panes/AutoSearchDlg.h"
#include "controls/BitmapDraw.h"
#include "controls/HostKeys.h"
#include "framework/Resources.h"
#include "library/SearchResultStore.h"
#include "panes/ExplorerPanelDlg.h"
#include "panes/PaneFrame.h"
#include "res/bitmaps.h"
#include "res/dialogs.h"
#include "res/resource.h"
#include <shlobj.h>

namespace {
const int kDialogWidth = 400;
const int kDialogHeight = 300;
const DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

CString WithBackslash(CString path)
{
    // An empty path stays empty, because callers read that as "no folder".
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\') path += '\\';
    return path;
}
}  // namespace

CString InstallFolderFromHostPath(const char* lpszHostPath)
{
    std::string path = lpszHostPath ? lpszHostPath : "";
    // The folder levels: every backslash after the drive's own.
    std::vector<size_t> slashes;
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == '\\') slashes.push_back(i);
    // Without a backslash there is no folder to name; the empty result makes OnInitDialog fall
    // back to the program folder.
    if (slashes.empty()) return CString();
    // Cut the file and the folder holding it; a path with fewer levels keeps its root.
    size_t keep = slashes.size() >= 3 ? slashes[slashes.size() - 2] : slashes[0];
    // For "C:\A\B\C\x.exe" the backslashes are at 2, 4, 6 and 8; the last but one is 6, so seven
    // characters remain: "C:\A\B\".
    return CString(path.substr(0, keep + 1).c_str());
}

int CenteredTextTop(int nTop, int nHeight, const std::wstring& text, int nLineHeight)
{
    int lines = 1;
    for (wchar_t c : text)
        if (c == L'\n') ++lines;
    // With top -20, height 197 and three lines of 16, the free space is 149 and the result is -20
    // + 74 = 54. Text taller than the rectangle gives a negative share and starts above nTop.
    return nTop + (nHeight - lines * nLineHeight) / 2;
}

IMPLEMENT_DYNAMIC(CAutoSearchDlg, CDialog)

BEGIN_MESSAGE_MAP(CAutoSearchDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAutoSearchDlg::CAutoSearchDlg(IAutoSearchSite* pSite, CWnd* pParent)
    : CDialog(IDD_AUTOSEARCH, pParent), m_pSite(pSite)
{
}

CAutoSearchDlg::~CAutoSearchDlg()
{
    // Covers a dialog destroyed without EndAutoSearchDialog; after a normal end both pointers are
    // null and deleting them does nothing.
    delete m_pCloseButton;
    delete m_pStartButton;
}

void CAutoSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AUTOSEARCH_TREE, m_tree);
}

CString CAutoSearchDlg::GetDocumentsFolder()
{
    char path[MAX_PATH] = {};
    // CSIDL_FLAG_CREATE makes the folder if it does not exist yet, so a new user profile still
    // gets this preset.
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path)) || !path[0])
        return CString();
    return WithBackslash(path);
}

CString CAutoSearchDlg::GetProgramFolder()
{
    char path[MAX_PATH] = {};
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was truncated, and a cut path could name the wrong
    // folder.
    if (n == 0 || n >= MAX_PATH) return CString();
    std::string module(path, n);
    size_t slash = module.rfind('\\');
    if (slash == std::string::npos) return CString();
    return CString(module.substr(0, slash + 1).c_str());
}

BOOL CAutoSearchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The bitmap outlives the dialog window, so it is loaded only once per object.
    if (!m_bmpBack.m_hObject) m_bmpBack.LoadBitmap(IDB_AUTOSEARCH_BACK);
    IPaneFrame* frame = GetPaneFrame();

    m_tree.InitTree();
    m_tree.FillDrives();
    m_tree.SetOwner(this);

    // The ids IDCANCEL and IDOK route the clicks to OnCancel and to OnOK, which calls
    // OnStartSearch. Positions and sizes are in pixels, matching the fixed window size below.
    m_pCloseButton = new CSkinPushButton;
    m_pCloseButton->CreateFromBitmap(IDB_AUTOSEARCH_CLOSE, kButtonStyle, 358, 4, this, IDCANCEL);
    m_pCloseButton->SetToolTipText(IDS_TIP_AUTOSEARCH_CLOSE);
    m_pCloseButton->EnableSkinButton(TRUE);
    m_pCloseButton->SetFiveFrame(TRUE);
    m_pCloseButton->MoveWindow(358, 4, 27, 27);

    m_pStartButton = new CSkinPushButton;
    m_pStartButton->CreateFromBitmap(IDB_AUTOSEARCH_START, kButtonStyle, 316, 236, this, IDOK);
    m_pStartButton->SetToolTipText(IDS_TIP_AUTOSEARCH_START);
    m_pStartButton->EnableSkinButton(TRUE);
    m_pStartButton->SetFiveFrame(TRUE);
    m_pStartButton->MoveWindow(316, 236, 60, 58);

    m_tree.MoveWindow(169, 50, 212, 181);

    // The window is 400 x 300 pixels whatever the dialog units come to, shaped by its region.
    SetWindowPos(nullptr, 0, 0, kDialogWidth, kDialogHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Centring follows the resize because it depends on the final size.
    CenterWindow();
    DWORD size = 0;
    if (const void* data = AfxLoadResourceData(MAKEINTRESOURCEA(IDR_AUTOSEARCH_REGION), "RGN", &size)) {
        m_regionData.assign((const BYTE*)data, (const BYTE*)data + size);
        // Once SetWindowRgn succeeds the system owns the region, so the handle is deleted here
        // only on failure.
        if (HRGN rgn = ::ExtCreateRegion(nullptr, size, (const RGNDATA*)m_regionData.data()))
            if (!::SetWindowRgn(m_hWnd, rgn, TRUE)) ::DeleteObject(rgn);
    }

    // The presets: the documents folder, then the install folder, each in this tree and then
    // in the explorer panel's (marking toggles a folder's check).
    CString install;
    CString hostPath;
    if (m_pSite && m_pSite->ReadHostPath(hostPath)) install = InstallFolderFromHostPath(hostPath);
    // Reached with no site, no registered host path, or a host path without a folder.
    if (install.IsEmpty()) install = GetProgramFolder();
    CString documents = GetDocumentsFolder();
    CExplorerPanelDlg* panel = m_pSite ? m_pSite->GetExplorerPanel() : nullptr;
    for (const CString& folder : {documents, install}) {
        if (folder.IsEmpty()) continue;
        m_tree.CheckFolderByPath(folder);
        // The panel can exist before its window does, and its tree takes marks only once it has
        // one.
        if (panel && panel->m_tree.m_hWnd) panel->m_tree.CheckFolderByPath(folder);
    }
    // The presets have changed what is checked, so the main window's Search button is brought in
    // line.
    UpdateSearchButton();

    frame->SetWindowNo(AUTOSEARCH_FOCUS_START);
    m_nFocusItem = AUTOSEARCH_FOCUS_START;
    m_pStartButton->SetHighlight(TRUE);
    SetFocusItem(AUTOSEARCH_FOCUS_START);
    return FALSE;  // the focus is set
}

void CAutoSearchDlg::SetFocusItem(int nItem)
{
    m_nFocusItem = nItem;
    // The item is remembered even without buttons, but there is nothing to highlight or focus
    // then.
    if (!m_pCloseButton || !m_pStartButton) return;
    if (nItem == AUTOSEARCH_FOCUS_CLOSE) {
        m_pCloseButton->SetHighlight(TRUE);
        m_pCloseButton->SetFocus();
        m_pStartButton->SetHighlight(FALSE);
        m_pStartButton->SetChecked(FALSE);
    } else if (nItem == AUTOSEARCH_FOCUS_TREE) {
        m_tree.SetFocus();
        for (CSkinPushButton* b : {m_pCloseButton, m_pStartButton}) {
            b->SetHighlight(FALSE);
            b->SetChecked(FALSE);
        }
    } else {
        // Any number other than Close or Tree lands here, making Start the fallback, as in
        // OnEnterKey.
        m_pCloseButton->SetHighlight(FALSE);
        m_pCloseButton->SetChecked(FALSE);
        m_pStartButton->SetHighlight(TRUE);
        m_pStartButton->SetFocus();
    }
}

void CAutoSearchDlg::OnEnterKey()
{
    if (m_nFocusItem == AUTOSEARCH_FOCUS_TREE) {
        // Enter in the tree checks or unchecks rather than starting the search, which needs the
        // focus on Start.
        m_tree.ToggleCaretSubtree();
        UpdateSearchButton();
    } else if (m_nFocusItem == AUTOSEARCH_FOCUS_CLOSE) {
        OnCancel();
    } else {
        OnStartSearch();
    }
}

void CAutoSearchDlg::OnLeftRightKey(BOOL bRight)
{
    if (m_nFocusItem == AUTOSEARCH_FOCUS_TREE) m_tree.OnLeftRightKey(bRight);
}

void CAutoSearchDlg::UpdateSearchButton()
{
    // The tree may report changes when it has no window or there is no site; both are ignored.
    if (m_pSite && m_tree.m_hWnd) m_pSite->UpdateSearchButton(m_tree.HasCheckedVisibleItem());
}

void CAutoSearchDlg::CopyFoldersToSearchDlg()
{
    CExplorerPanelDlg* panel = m_pSite ? m_pSite->GetExplorerPanel() : nullptr;
    // A search still running walks the panel's list: it is left alone then.
    if (!panel || g_bSearching.load()) return;
    // The panel's list is replaced, not extended, so the search walks just the folders chosen
    // here.
    panel->m_folderList.ClearFolderList();
    std::vector<CString> folders = m_folderList.GetFolders();
    for (const CString& folder : folders) {
        panel->m_folderList.AddFolder(folder);
        if (panel->m_tree.m_hWnd) panel->m_tree.CheckFolderByPath(folder);
    }
}

void CAutoSearchDlg::OnStartSearch()
{
    if (!m_hWnd || !m_pStartButton) return;
    // Recorded before the folder check, so pressing Start counts even when no folder is checked
    // and the dialog stays open.
    if (m_pSite) m_pSite->WriteFirstExec(1);
    // Start can be pressed again after the notice below, so the list is emptied before each
    // collection. Copying comes after collecting because it reads m_folderList.
    m_folderList.ClearFolderList();
    m_folderList.CollectCheckedFolders(&m_tree);
    CopyFoldersToSearchDlg();
    if (!m_tree.HasCheckedVisibleItem()) {
        CString text;
        text.LoadString(IDS_STATUS_SELECT_FOLDER);
        GetPaneFrame()->SetStatusText(text);
        return;
    }
    if (m_pSite) {
        m_pSite->ShowStopLook();
        m_pSite->StartAutoSearch();
    }
    // Comes last: it deletes the buttons and ends the dialog, and the checks above still needed
    // the tree.
    EndAutoSearchDialog(IDOK);
}

void CAutoSearchDlg::OnCancel()
{
    if (!m_hWnd) return;
    EndAutoSearchDialog(IDCANCEL);
}

void CAutoSearchDlg::EndAutoSearchDialog(int nResult)
{
    m_regionData.clear();
    delete m_pCloseButton;
    // Nulling the pointers prevents a second delete in the destructor and makes later calls such
    // as OnAutoSearchFinished return early.
    m_pCloseButton = nullptr;
    delete m_pStartButton;
    m_pStartButton = nullptr;
    EndDialog(nResult);
}

void CAutoSearchDlg::OnAutoSearchFinished()
{
    // The search can outlast the dialog, so the button may already be gone.
    if (!m_pStartButton || !m_pStartButton->m_hWnd) return;
    m_pStartButton->LoadButtonBitmap(IDB_AUTOSEARCH_START);
    m_pStartButton->SetToolTipText(IDS_TIP_AUTOSEARCH_START);
    m_pStartButton->Invalidate();
}

BOOL CAutoSearchDlg::PreTranslateMessage(MSG* pMsg)
{
    // The host's hot keys go to the frame's accelerators before the dialog's own navigation.
    if (IsHostArrowKey(pMsg)) return GetPaneFrame()->TranslateFrameAccelerator(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_TAB:
            // The frame moves the focus between its windows, so the dialog's own tab order is not
            // used.
            GetPaneFrame()->FocusNextWindow();
            return TRUE;
        case VK_RETURN:
            // Taken here so that Enter acts on the focused item instead of pressing a default
            // button.
            OnEnterKey();
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
            OnLeftRightKey(pMsg->wParam == VK_RIGHT);
            return TRUE;
        case VK_SHIFT:
            return TRUE;
        }
    } else if (pMsg->message == WM_KEYUP) {
        // These releases are swallowed, while the Esc press still reaches the base class.
        if (pMsg->wParam == VK_SHIFT || pMsg->wParam == VK_ESCAPE) return TRUE;
    }
    // Esc pressed among the rest: the dialog's own handling closes it as Close does.
    return CDialog::PreTranslateMessage(pMsg);
}

// --- painting and dragging -------------------------------------------------------------------

BOOL CAutoSearchDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CAutoSearchDlg::OnPaint()
{
    CPaintDC dc(this);
    // Without the background nothing is drawn, the texts included.
    if (!m_bmpBack.m_hObject) return;
    DrawBitmapStretched(&dc, &m_bmpBack, nullptr);
    DrawTexts(&dc);
}

void CAutoSearchDlg::DrawTexts(CDC* pDC)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    LOGFONTW lf{};
    // If the query fails, lf stays zeroed and the height, weight and face set below still describe
    // a usable font.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) lf = metrics.lfMenuFont;
    // A negative height asks for a character height of 14 pixels, without the internal leading.
    lf.lfHeight = -14;
    lf.lfWeight = FW_BOLD;
    // 0x0409 is US English; other system languages get the Korean face.
    lstrcpynW(lf.lfFaceName, ::GetSystemDefaultLangID() == 0x0409 ? L"Arial" : L"굴림", LF_FACESIZE);
    HFONT font = ::CreateFontIndirectW(&lf);
    HDC dc = pDC->m_hDC;
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = ::SetTextColor(dc, RGB(0, 0, 0));

    std::wstring title, body;
    AfxLoadStringW(IDS_AUTOSEARCH_TITLE, title);
    AfxLoadStringW(IDS_AUTOSEARCH_TEXT, body);
    RECT titleRect = {8, 7, 359, 28};
    ::DrawTextW(dc, title.c_str(), (int)title.size(), &titleRect, DT_SINGLELINE | DT_VCENTER);
    RECT bodyRect = {18, -20, 154, 177};
    // Measured after the font was selected, so tmHeight belongs to the font that is drawn.
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    bodyRect.top = CenteredTextTop(bodyRect.top, bodyRect.bottom - bodyRect.top, body, tm.tmHeight);
    ::DrawTextW(dc, body.c_str(), (int)body.size(), &bodyRect, DT_WORDBREAK | DT_EXPANDTABS);

    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    // The font must leave the device context before it is deleted, since a selected object cannot
    // be freed properly.
    if (oldFont) ::SelectObject(dc, oldFont);
    if (font) ::DeleteObject(font);  // made for this paint only
}

void CAutoSearchDlg::OnLButtonDown(UINT, CPoint point)
{
    // The dialog's own surface moves it, as a caption would.
    CPoint screen = point;
    // WM_NCLBUTTONDOWN carries screen coordinates, while the click arrives in client ones.
    ClientToScreen(&screen);
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    Default();
}
