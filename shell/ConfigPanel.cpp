/*
 * Holds one process-wide maker; it must be registered before the first panel is requested.
 */
#include "shell/ConfigPanel.h"

namespace {
ConfigPanelMaker g_configPanelMaker = nullptr;
}

void SetConfigPanelMaker(ConfigPanelMaker maker) { g_configPanelMaker = maker; }

IConfigPanel* MakeConfigPanel(CWnd* parent, const RECT& rc)
{
    return g_configPanelMaker ? g_configPanelMaker(parent, rc) : nullptr;
}
