#pragma once
#include "framework/Win.h"
#include <vector>

namespace testing_support {

// Builds a dialog template in memory (DLGTEMPLATE + DLGITEMTEMPLATE items), for dialogs and
// form views created without a resource.
class DialogTemplate {
public:
    // Standard control classes by atom.
    enum : WORD { Button = 0x0080, Edit = 0x0081, Static = 0x0082, ListBox = 0x0083, ScrollBar = 0x0084, ComboBox = 0x0085 };

    DialogTemplate(DWORD style, short x, short y, short cx, short cy, const wchar_t* title = L"");
    DialogTemplate& Add(WORD classAtom, const wchar_t* text, WORD id, DWORD style, short x, short y, short cx, short cy);
    DialogTemplate& Add(const wchar_t* className, const wchar_t* text, WORD id, DWORD style, short x, short y,
                        short cx, short cy);
    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }

private:
    void Align();
    void String(const wchar_t* s);
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id);
    void Finish(const wchar_t* text);
    std::vector<WORD> m_words;
};

}
