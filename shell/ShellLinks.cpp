#include "shell/ShellLinks.h"
#include "shell/AboutDlg.h"
#include "shell/ConfirmDlgs.h"
#include "shell/ConfigDlg.h"
#include "shell/MenuView.h"
#include "shell/PropertyView.h"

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
}  // namespace

void InstallShellLinks(FrameLinks& links)
{
    // Each part of this folder that the frame reaches sets its link and pane class here.
    static CShellAboutBoxLink about;
    static CShellConfirmDialogLink confirm;
    links.aboutBox = &about;
    links.confirmDialogs = &confirm;
    // The property pane makes its configuration panel through this maker.
    SetConfigPanelMaker(CConfigDlg::MakePanel);
    links.buttonBar = GetButtonBarLink();
    links.paneClasses[kPaneButtonBar] = RUNTIME_CLASS(CMenuView);
    links.propertyPane = GetPropertyPaneLink();
    links.paneClasses[kPaneProperty] = RUNTIME_CLASS(CPropertyView);
}
