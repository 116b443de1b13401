/*
 * Keeps a row of push buttons with one selected at most, made at once or on first need. Both ways
 * end in Make; until then the descriptions wait in m_pending and m_nSelected holds the choice to
 * apply later. Methods that need real windows call MakePending first. Valid goes by GetCount,
 * which counts the waiting descriptions or the made buttons, whichever the group has.
 */
#include "controls/SkinButtonGroup.h"

BOOL CSkinButtonGroup::CreateButtons(int count, const SKIN_BUTTON_DESC* desc, CWnd* parent, BOOL fiveFrame,
                                     int initial)
{
    DestroyButtons();
    return Make(count, desc, parent, fiveFrame, initial, true);
}

void CSkinButtonGroup::DeferButtons(int count, const SKIN_BUTTON_DESC* desc, CWnd* parent, BOOL fiveFrame,
                                    int initial, std::function<void(CSkinButtonGroup&)> made)
{
    DestroyButtons();
    if (count <= 0 || !desc || !parent || !parent->m_hWnd) return;
    auto pending = std::make_unique<Pending>();
    // Copied, so the caller's array need not outlive this call.
    pending->desc.assign(desc, desc + count);
    pending->parent = parent->m_hWnd;
    pending->fiveFrame = fiveFrame;
    pending->slot.Mark(parent);
    pending->made = std::move(made);
    m_pending = std::move(pending);
    // m_pending is already set, so Valid checks against the waiting count: of 5 descriptions, 4 is
    // kept and 5 becomes -1.
    m_nSelected = Valid(initial) ? initial : -1;
}

BOOL CSkinButtonGroup::Make(int count, const SKIN_BUTTON_DESC* desc, CWnd* parent, BOOL fiveFrame, int initial,
                            bool visible)
{
    if (count <= 0 || !desc) return FALSE;
    const DWORD style = WS_CHILD | WS_TABSTOP | BS_OWNERDRAW | (visible ? WS_VISIBLE : 0);
    BOOL ok = TRUE;
    for (int i = 0; i < count; ++i) {
        auto button = std::make_unique<CSkinPushButton>();
        button->SetFiveFrame(fiveFrame);
        if (button->CreateFromBitmap(desc[i].nBitmapID, style, desc[i].rect.left, desc[i].rect.top, parent,
                                     desc[i].nID))
            button->SetToolTipText(desc[i].nToolTipID);
        else
            ok = FALSE;
        // A button whose window failed is stored too, so that indexes stay in step with desc;
        // hence the m_hWnd tests when showing and destroying.
        m_buttons.push_back(std::move(button));
    }
    m_nSelected = Valid(initial) ? initial : -1;
    if (m_nSelected >= 0) m_buttons[m_nSelected]->SetChecked(TRUE);
    return ok;
}

void CSkinButtonGroup::MakePending()
{
    if (!m_pending) return;
    // Taken first: whatever runs while the windows are made finds the group made.
    std::unique_ptr<Pending> pending = std::move(m_pending);
    // Set aside because Make selects it anew; if the parent has gone, the selection stays -1.
    const int initial = m_nSelected;
    m_nSelected = -1;
    if (!::IsWindow(pending->parent)) return;  // the parent has gone: nothing to make
    Make((int)pending->desc.size(), pending->desc.data(), CWnd::FromHandle(pending->parent), pending->fiveFrame,
         initial, false);
    std::vector<CWnd*> windows;
    for (auto& button : m_buttons) windows.push_back(button.get());
    pending->slot.Place(windows);
    if (pending->made) pending->made(*this);
}

void CSkinButtonGroup::Select(int index, bool highlight)
{
    // Must come first: it turns a stored choice into a checked button, which the next line
    // unchecks.
    MakePending();
    if (Valid(m_nSelected)) m_buttons[m_nSelected]->SetChecked(FALSE);
    m_nSelected = Valid(index) ? index : -1;
    if (m_nSelected < 0) return;
    if (highlight) m_buttons[m_nSelected]->SetHighlight(TRUE);
    else m_buttons[m_nSelected]->SetChecked(TRUE);
}

void CSkinButtonGroup::SetCurSel(int index)
{
    if (index > 2) UncheckAll();
    Select(index, false);
}

void CSkinButtonGroup::SelectButton(int index) { Select(index, false); }

void CSkinButtonGroup::SelectAndHighlight(int index) { Select(index, true); }

int CSkinButtonGroup::UncheckAll()
{
    MakePending();
    // m_nSelected is not touched, so GetCurSel answers as before.
    for (auto& button : m_buttons) button->SetChecked(FALSE);
    return GetCount();
}

void CSkinButtonGroup::ShowButtons(int nCmdShow)
{
    // A group not made yet is hidden already.
    if (nCmdShow == SW_HIDE && m_pending) return;
    MakePending();
    for (auto& button : m_buttons)
        if (button->m_hWnd) button->ShowWindow(nCmdShow);
}

void CSkinButtonGroup::DestroyButtons()
{
    // A group still waiting is dropped without its made callback running.
    m_pending.reset();
    for (auto& button : m_buttons)
        if (button->m_hWnd) button->DestroyWindow();
    m_buttons.clear();
    m_nSelected = -1;
}

CSkinPushButton* CSkinButtonGroup::GetButton(int index)
{
    // Tested before making, so a bad index creates no windows, and again after, because the count
    // falls to 0 when the parent has gone.
    if (!Valid(index)) return nullptr;
    MakePending();
    return Valid(index) ? m_buttons[index].get() : nullptr;
}
