/*
 * Remembers a parent's last child and later stacks other windows directly behind it.
 */
#include "controls/SiblingSlot.h"

void CSiblingSlot::Mark(CWnd* parent)
{
    m_hParent = parent ? parent->m_hWnd : nullptr;
    HWND first = m_hParent ? ::GetWindow(m_hParent, GW_CHILD) : nullptr;
    m_hAfter = first ? ::GetWindow(first, GW_HWNDLAST) : nullptr;
}

void CSiblingSlot::Place(const std::vector<CWnd*>& windows) const
{
    if (!m_hParent) return;
    if (m_hAfter && (!::IsWindow(m_hAfter) || ::GetParent(m_hAfter) != m_hParent)) return;
    HWND after = m_hAfter ? m_hAfter : HWND_TOP;
    for (CWnd* w : windows) {
        if (!w || !w->m_hWnd || ::GetParent(w->m_hWnd) != m_hParent) continue;
        ::SetWindowPos(w->m_hWnd, after, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        // Each placed window anchors the next: A and B behind X give X, A, B, where a fixed anchor
        // would give X, B, A.
        after = w->m_hWnd;
    }
}
