#include "controls/SkinButtonGroup.h"

BOOL CSkinButtonGroup::CreateButtons(int count, const SKIN_BUTTON_DESC* desc, CWnd* parent, BOOL fiveFrame,
                                     int initial)
{
    DestroyButtons();
    if (count <= 0 || !desc) return FALSE;
    BOOL ok = TRUE;
    for (int i = 0; i < count; ++i) {
        auto button = std::make_unique<CSkinPushButton>();
        button->SetFiveFrame(fiveFrame);
        if (button->CreateFromBitmap(desc[i].nBitmapID, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                                     desc[i].rect.left, desc[i].rect.top, parent, desc[i].nID))
            button->SetToolTipText(desc[i].nToolTipID);
        else
            ok = FALSE;
        m_buttons.push_back(std::move(button));
    }
    m_nSelected = Valid(initial) ? initial : -1;
    if (m_nSelected >= 0) m_buttons[m_nSelected]->SetChecked(TRUE);
    return ok;
}

void CSkinButtonGroup::Select(int index, bool highlight)
{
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
    for (auto& button : m_buttons) button->SetChecked(FALSE);
    return GetCount();
}

void CSkinButtonGroup::ShowButtons(int nCmdShow)
{
    for (auto& button : m_buttons)
        if (button->m_hWnd) button->ShowWindow(nCmdShow);
}

void CSkinButtonGroup::DestroyButtons()
{
    for (auto& button : m_buttons)
        if (button->m_hWnd) button->DestroyWindow();
    m_buttons.clear();
    m_nSelected = -1;
}

CSkinPushButton* CSkinButtonGroup::GetButton(int index) const
{
    return Valid(index) ? m_buttons[index].get() : nullptr;
}
