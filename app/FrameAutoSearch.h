#pragma once
#include "panes/AutoSearchDlg.h"

class CMainFrame;

// Whether the AutoSearch offer is made: not once "FirstExec" is 1; not while the host runs
// unless it asked for the offer; not when every genre already has a play list.
bool ShouldOfferAutoSearch(DWORD dwFirstExec, bool bHostFound, bool bRequested, const int anCounts[3]);

// What the AutoSearch dialog asks of the main frame.
class CFrameAutoSearchSite : public IAutoSearchSite {
public:
    explicit CFrameAutoSearchSite(CMainFrame* pFrame) : m_pFrame(pFrame) {}

    CExplorerPanelDlg* GetExplorerPanel() override;
    BOOL ReadHostPath(CString& path) override;
    void WriteFirstExec(int nValue) override;
    void ShowStopLook() override;
    void UpdateSearchButton(BOOL bFolderChecked) override;
    void StartAutoSearch() override;

private:
    CMainFrame* m_pFrame;
};
