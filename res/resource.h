// Resource ids of KYZL.exe
#pragma once
#define IDR_MAINFRAME 128
#define IDS_APP_TITLE 57344
#define IDS_LANGUAGE 61278
