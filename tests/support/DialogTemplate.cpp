/*
 * Lays out a dialog template as one growing array of WORDs, in the order the dialog manager reads
 * it: header, menu, class, title, then the items. Each Add call appends a whole item and raises
 * the count in the header. Growth can move the array, so a pointer from Get() holds only until the
 * next Add.
 */
#include "DialogTemplate.h"

namespace testing_support {

DialogTemplate::DialogTemplate(DWORD style, short x, short y, short cx, short cy, const wchar_t* title)
{
    // DLGTEMPLATE takes 18 bytes, so 9 WORDs. No font data is written after the title, so the
    // style must not include DS_SETFONT.
    m_words.resize(9);
    DLGTEMPLATE* t = reinterpret_cast<DLGTEMPLATE*>(m_words.data());
    t->style = style;
    t->dwExtendedStyle = 0;
    t->cdit = 0;
    t->x = x;
    t->y = y;
    t->cx = cx;
    t->cy = cy;
    m_words.push_back(0);  // no menu
    m_words.push_back(0);  // the dialog class
    String(title);
}

void DialogTemplate::Align()
{
    // An empty title ends at 12 words and needs no padding; "A" ends at 13 and gets one zero word.
    if (m_words.size() % 2) m_words.push_back(0);  // items start on DWORD boundaries
}

void DialogTemplate::String(const wchar_t* s)
{
    for (; s && *s; ++s) m_words.push_back((WORD)*s);
    m_words.push_back(0);
}

void DialogTemplate::Item(DWORD style, short x, short y, short cx, short cy, WORD id)
{
    Align();
    size_t at = m_words.size();
    m_words.resize(at + 9);
    DLGITEMTEMPLATE* it = reinterpret_cast<DLGITEMTEMPLATE*>(&m_words[at]);
    it->style = style | WS_CHILD | WS_VISIBLE;
    it->dwExtendedStyle = 0;
    it->x = x;
    it->y = y;
    it->cx = cx;
    it->cy = cy;
    it->id = id;
    // The header is located afresh, since the resize may have moved it.
    reinterpret_cast<DLGTEMPLATE*>(m_words.data())->cdit++;
}

void DialogTemplate::Finish(const wchar_t* text)
{
    String(text);
    m_words.push_back(0);  // no creation data
}

DialogTemplate& DialogTemplate::Add(WORD classAtom, const wchar_t* text, WORD id, DWORD style, short x, short y,
                                    short cx, short cy)
{
    Item(style, x, y, cx, cy, id);
    // 0xFFFF announces a class atom instead of a class name.
    m_words.push_back(0xFFFF);
    m_words.push_back(classAtom);
    Finish(text);
    return *this;
}

DialogTemplate& DialogTemplate::Add(const wchar_t* className, const wchar_t* text, WORD id, DWORD style, short x,
                                    short y, short cx, short cy)
{
    Item(style, x, y, cx, cy, id);
    String(className);
    Finish(text);
    return *this;
}

}
