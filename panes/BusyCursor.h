#pragma once
#include "framework/Wnd.h"

// The busy cursor of the panes while a folder search runs: over the button bar (its client
// rectangle widened by one pixel to the right and bottom) the capture is released, the arrow
// shows and the frame's window number becomes 0; anywhere else the wait cursor shows and the
// pane holds the mouse capture, so a click can only reach the button bar's stop button.
// Nothing happens while no search runs. The caller's default handling follows in every case.
// `point` is the WM_MOUSEMOVE position in pWnd's client coordinates.
void OnMouseMoveBusyCursor(CWnd* pWnd, CPoint point);
