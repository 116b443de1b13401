#pragma once
#include "framework/Dialog.h"
#include <string>

// The hot-key list the About box shows, in English or in Korean: one text of lines ending in
// "\r\n", the keys after tabs.
std::wstring HotKeyListText(bool bKorean);
// Whether the loaded string table is the Korean one (its language string reads "한국어").
bool IsKoreanStringTable();

// The About box (template 100 of the interface language): the version, an icon and the hot-key
// list of the string table's language in a read-only edit control.
class CAboutDlg : public CDialog {
    DECLARE_DYNAMIC(CAboutDlg)
public:
    enum { IDD = 100 };
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;
};
