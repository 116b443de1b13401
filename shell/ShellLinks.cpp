#include "shell/ShellLinks.h"
#include "app/WindowNumber.h"
#include "shell/AboutDlg.h"
#include "shell/ConfirmDlgs.h"
#include "shell/ConfigDlg.h"
#include "shell/MenuView.h"
#include "shell/PropertyView.h"
#include "panes/AutoSearchDlg.h"

namespace {
class CShellAboutBoxLink : public IAboutBoxLink {
public:
    void RunAboutBox(CWnd* pOwner) override
    {
        CAboutDlg dlg;
        dlg.m_pParentWnd = pOwner;
        dlg.DoModal();
    }
};

// The frame's two confirmation dialogs, made once and run any number of times.
class CShellConfirmDialogLink : public IConfirmDialogLink {
public:
    int RunSaveSettings(CWnd* pOwner, BOOL bAlbumChanged, BOOL bConfigChanged) override
    {
        m_save.m_pParentWnd = pOwner;
        m_save.SetChangedFlags(bAlbumChanged, bConfigChanged);
        if (m_save.DoModal() == -1) return -1;
        return m_save.GetFocusedButton();
    }
    void OnArrowKey(UINT nKey) override
    {
        if (m_save.m_hWnd)
            m_save.OnArrowKey(nKey);
        else if (m_exit.m_hWnd)
            m_exit.OnArrowKey(nKey);
    }

private:
    CExitSearchModeDlg m_exit;
    CSaveSettingsDlg m_save;
};

// The frame's keyboard navigation inside its modal dialogs: the confirmation dialogs (window
// numbers 12 and 13) and the AutoSearch dialog (14 Close, 15 the folder tree, 16 Start).
class CShellDialogKeysLink : public IDialogKeysLink {
public:
    explicit CShellDialogKeysLink(IConfirmDialogLink& confirm) : m_confirm(confirm) {}
    void OnArrowKey(int windowNo, BOOL bRight) override
    {
        if (windowNo == kWindowConfirmExitSearch || windowNo == kWindowConfirmSave)
            m_confirm.OnArrowKey(bRight ? VK_RIGHT : VK_LEFT);
    }
    void SetFocusItem(CDialog* dlg, int windowNo) override
    {
        if (CAutoSearchDlg* d = Running(dlg)) d->SetFocusItem(windowNo);
    }
    void OnEnterKey(CDialog* dlg) override
    {
        if (CAutoSearchDlg* d = Running(dlg)) d->OnEnterKey();
    }
    void OnLeftRightKey(CDialog* dlg, BOOL bRight) override
    {
        if (CAutoSearchDlg* d = Running(dlg)) d->OnLeftRightKey(bRight);
    }
    void OnTreeLeftRightKey(CDialog* dlg, BOOL bRight) override
    {
        if (CAutoSearchDlg* d = Running(dlg); d && d->m_tree.m_hWnd) d->m_tree.OnLeftRightKey(bRight);
    }
    void CancelDialog(CDialog* dlg) override
    {
        if (CAutoSearchDlg* d = Running(dlg)) d->CancelDialog();
    }

private:
    static CAutoSearchDlg* Running(CDialog* dlg)
    {
        CAutoSearchDlg* d = dynamic_cast<CAutoSearchDlg*>(dlg);
        return d && d->m_hWnd ? d : nullptr;
    }
    IConfirmDialogLink& m_confirm;
};
}  // namespace

void InstallShellLinks(FrameLinks& links)
{
    // Each part of this folder that the frame reaches sets its link and pane class here.
    static CShellAboutBoxLink about;
    static CShellConfirmDialogLink confirm;
    links.aboutBox = &about;
    links.confirmDialogs = &confirm;
    static CShellDialogKeysLink dialogKeys(confirm);
    links.dialogKeys = &dialogKeys;
    // The property pane makes its configuration panel through this maker.
    SetConfigPanelMaker(CConfigDlg::MakePanel);
    links.buttonBar = GetButtonBarLink();
    links.paneClasses[kPaneButtonBar] = RUNTIME_CLASS(CMenuView);
    links.propertyPane = GetPropertyPaneLink();
    links.paneClasses[kPaneProperty] = RUNTIME_CLASS(CPropertyView);
}
