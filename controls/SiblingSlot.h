#pragma once
#include "framework/Wnd.h"
#include <vector>

// A place in a parent's sibling order (the z-order, which is also the tab order): the place
// child windows made now would take, after the parent's last child. Windows made later are put
// back in that place, so a set of buttons made only when first needed stands in the order it
// would have had if it had been made at once.
class CSiblingSlot {
public:
    // The place after the parent's last child now (the first place when it has none).
    void Mark(CWnd* parent);
    // Puts the windows, in their order, at the place marked. When the window it followed is no
    // longer the parent's child, the windows stay where they are (after the last child).
    void Place(const std::vector<CWnd*>& windows) const;

private:
    HWND m_hParent = nullptr;
    HWND m_hAfter = nullptr;
};
