#pragma once
// Fixed ids, styles and messages of the framework.

// Child window ids
#define AFX_IDW_PANE_FIRST 0xE900   // the frame's client window (view or splitter)
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_STATUS_BAR 0xE801   // the frame's status bar

// String ids
#define AFX_IDS_APP_TITLE 57344     // the application's name
#define AFX_IDS_IDLEMESSAGE 57345

// Command ids
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665

// Control-bar styles. They are the framework's own: a CControlBar keeps them in m_dwStyle and
// removes them from the window style before CreateWindowEx (their bits are unused by the
// status bar's own styles).
#define CBRS_BORDER_TOP 0x1000u
#define CBRS_ALIGN_TOP 0x2000u
#define CBRS_ALIGN_BOTTOM 0x4000u
#define CBRS_ALL (CBRS_BORDER_TOP | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_TOP (CBRS_ALIGN_TOP)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Frame style flags. Kept by the frame, removed from the window style before creation.
#define FWS_ADDTOTITLE 0x00008000u
#define FWS_MASK (FWS_ADDTOTITLE)

// The framework's private messages (0x0360..0x037F: clear of WM_USER and control messages).
#define WM_INITIALUPDATE 0x0361     // sent to every view of a new frame
#define WM_AFX_HANDOVER 0x0362      // default message of AfxPostHandOver
