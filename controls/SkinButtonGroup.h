#pragma once
#include "controls/SiblingSlot.h"
#include "controls/SkinButton.h"
#include <functional>
#include <memory>
#include <vector>

// One button of a group: control id, strip, position (only left and top are used: the strip
// gives the size) and tooltip string.
struct SKIN_BUTTON_DESC {
    UINT nID;
    UINT nBitmapID;
    RECT rect;
    UINT nToolTipID;
};

// A row of push buttons of which one at most is checked (drawn pressed): the genre bars, the
// configuration tabs, the font-size buttons. The group owns its buttons. An index without a
// button (negative, or past the last button) selects none. A group may be made only when it
// is first needed (DeferButtons): the set of a size class the window is not in.
class CSkinButtonGroup {
public:
    CSkinButtonGroup() = default;
    ~CSkinButtonGroup() { DestroyButtons(); }
    CSkinButtonGroup(const CSkinButtonGroup&) = delete;
    CSkinButtonGroup& operator=(const CSkinButtonGroup&) = delete;

    // Makes count buttons in parent with the style WS_CHILD | WS_VISIBLE | WS_TABSTOP |
    // BS_OWNERDRAW, each five-frame when asked, and checks the initial one. Buttons made
    // before are destroyed first. FALSE when a window could not be made.
    BOOL CreateButtons(int count, const SKIN_BUTTON_DESC* desc, CWnd* parent, BOOL fiveFrame, int initial);
    // The same buttons made the first time something asks for them: a button, a selection or
    // showing them (GetCount and GetCurSel answer without making them, hiding makes nothing).
    // Until then the group holds no window and counts as hidden. Made, the buttons are hidden
    // unless shown, stand where they would have stood in the parent's sibling (tab) order had
    // they been made now, and `made` (when given) runs on the group: the owner gives them what
    // it kept for them meanwhile. Buttons made before are destroyed first.
    void DeferButtons(int count, const SKIN_BUTTON_DESC* desc, CWnd* parent, BOOL fiveFrame, int initial,
                      std::function<void(CSkinButtonGroup&)> made = nullptr);
    // FALSE while the buttons wait to be made.
    BOOL IsMade() const { return !m_pending; }
    // Unchecks the selected button and checks the one at index (an index above 2 unchecks
    // every button first).
    void SetCurSel(int index);
    // The same without unchecking the others.
    void SelectButton(int index);
    // Unchecks the selected button and gives the one at index the keyboard highlight.
    void SelectAndHighlight(int index);
    int GetCurSel() const { return m_nSelected; }
    // Unchecks every button; returns the count.
    int UncheckAll();
    void ShowButtons(int nCmdShow);
    // Destroys the buttons: the group is empty afterwards and every operation does nothing.
    void DestroyButtons();

    int GetCount() const { return m_pending ? (int)m_pending->desc.size() : (int)m_buttons.size(); }
    // The button at index (made now if the group waited), or null.
    CSkinPushButton* GetButton(int index);

private:
    // How the buttons of a deferred group are made.
    struct Pending {
        std::vector<SKIN_BUTTON_DESC> desc;
        HWND parent;
        BOOL fiveFrame;
        CSiblingSlot slot;
        std::function<void(CSkinButtonGroup&)> made;
    };

    bool Valid(int index) const { return index >= 0 && index < GetCount(); }
    void Select(int index, bool highlight);
    BOOL Make(int count, const SKIN_BUTTON_DESC* desc, CWnd* parent, BOOL fiveFrame, int initial, bool visible);
    // Makes the buttons of a deferred group.
    void MakePending();

    std::vector<std::unique_ptr<CSkinPushButton>> m_buttons;
    int m_nSelected = -1;
    std::unique_ptr<Pending> m_pending;
};
