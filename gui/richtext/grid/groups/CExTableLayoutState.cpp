#include "gui/richtext/grid/groups/CExTableLayoutState.h"

#include "GP/IGPPainterExTable.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"

// note [group walk]
// A group is a head element carrying a button and an end mark after its last member. The
// walk keeps a stack of the open heads, the indentation they add and the depth of closed
// groups around the current element:
//   element          shown?                    then
//   head             visible before its hook   push; indent += button's; closed: depth + 1
//   end mark         never (no size)           pop; closed: depth - 1; indent -= head's
//   any shown        -                         visible = depth <= 0
// So members of a closed group, and whole groups nested in it with their heads, are hidden;
// an end mark whose head lost its button (or never had one) pops nothing.

CExTableLayoutState::CExTableLayoutState(CExTable* grid, bool rows, IGPPainterExTable* painter,
                                         IGPSurface* surface, bool measureWidgets)
    : m_grid(grid), m_rows(rows), m_painter(painter), m_surface(surface), m_measureWidgets(measureWidgets)
{
}

bool CExTableLayoutState::Step(const CExTableElem* element)
{
    if (element != nullptr && !const_cast<CExTableElem*>(element)->IsTypeOf(2)) {
        PopGroup();
        m_visible = m_depth <= 0;
        return false;
    }
    const bool shown = m_visible;
    const auto* axis = static_cast<const CExTableAxis*>(element);
    if (CExTableOpenshut* button = axis != nullptr ? axis->GetGroupButton() : nullptr)
        PushGroup(button);
    if (shown)
        m_visible = m_depth <= 0;
    return shown;
}

void CExTableLayoutState::PushGroup(CExTableOpenshut* button)
{
    m_buttonWidth = CExTableOpenshut::kDefaultButtonSize;
    m_buttonHeight = CExTableOpenshut::kDefaultButtonSize;
    if (m_measureWidgets && button->GetButtonWidget() != nullptr && m_grid != nullptr)
        m_grid->MeasureWidget(button->GetButtonWidget(), &m_buttonWidth, &m_buttonHeight);
    m_stack.push_back(button);
    m_indent += button->GetIndent();
    if (!button->IsOpen())
        ++m_depth;
}

void CExTableLayoutState::PopGroup()
{
    if (m_stack.empty())
        return;
    CExTableOpenshut* head = m_stack.back();
    m_stack.pop_back();
    if (!head->IsOpen())
        --m_depth;
    const int32_t oldIndent = m_indent;
    m_indent -= head->GetIndent();
    if (head->IsConnectorPending()) {
        const CGPRect& box = head->GetButtonRect();
        m_connectorStart = CGPPoint(box.left + (box.right - box.left) / 2, head->GetConnectorPosition());
        m_connectorPending = true;
    }
    const bool inClip =
        m_clip == nullptr || (m_rows ? m_reference.y >= m_clip->top && m_reference.y <= m_clip->bottom
                                     : m_reference.x >= m_clip->left && m_reference.x <= m_clip->right);
    if (m_indent != oldIndent && m_painter != nullptr && inClip)
        m_painter->DrawIndentStep(m_surface, &m_reference, m_indent, oldIndent, m_rows);
}
