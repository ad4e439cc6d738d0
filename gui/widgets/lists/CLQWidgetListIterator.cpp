/*
 * Walks a ring of seat nodes in either direction, the sentinel marking the end. In a deep walk the
 * position is a pair: m_current stays on the seat while m_nested runs through its content's
 * children, and only when those are used up does the walk step to the next seat. A new iterator
 * stands on the sentinel and reads as ended until First or Start places it.
 */
#include "gui/widgets/lists/CLQWidgetListIterator.h"

#include "gui/widgets/lists/CWidgetSeatListNode.h"

CLQWidgetListIterator::CLQWidgetListIterator(CWidgetSeatListNode* sentinel, bool forward)
    : m_sentinel(sentinel), m_current(sentinel), m_forward(forward)
{
}

CLQWidgetListIterator::~CLQWidgetListIterator()
{
    CloseNested();
}

void CLQWidgetListIterator::SetSkip(bool skip, uint8_t axis, bool variant)
{
    // The current node is not checked again; the setting acts from the next Start or Next.
    m_skip = skip;
    m_skipAxis = axis;
    m_skipVariant = variant;
}

void CLQWidgetListIterator::Start(CWidgetSeatListNode* node)
{
    CloseNested();
    if (m_sentinel == nullptr)
        return;
    m_current = node != nullptr ? node : (m_forward ? m_sentinel->Next() : m_sentinel->Prev());
    SkipPlain();
}

bool CLQWidgetListIterator::AtEnd() const
{
    return m_current == nullptr || m_current == m_sentinel || m_current == m_end;
}

void CLQWidgetListIterator::Step()
{
    if (!AtEnd())
        m_current = m_forward ? m_current->Next() : m_current->Prev();
}

void CLQWidgetListIterator::Next()
{
    if (AtEnd())
        return;
    if (m_deep && !m_seats && !m_skip) {
        // No nested iterator means the seat itself was the last answer, so its children come next.
        if (m_nested == nullptr) {
            OpenNested();
            if (m_nested != nullptr)
                return;
        } else {
            m_nested->Next();
            if (!m_nested->IsEnd(0))
                return;
            CloseNested();
        }
    }
    Step();
    SkipPlain();
}

bool CLQWidgetListIterator::NeedsStop(CWidgetSeatListNode* node) const
{
    // The hidden and classify calls take true for horizontal, the reverse of the axis number: axis
    // 0 gives true.
    const bool horizontal = m_skipAxis == 0;
    if (node->IsCollapsed(m_skipAxis) || node->IsHidden(horizontal))
        return true;
    return m_skipVariant && node->ClassifyInOwner(horizontal) != 0;
}

void CLQWidgetListIterator::SkipPlain()
{
    if (!m_skip)
        return;
    while (!AtEnd() && !NeedsStop(m_current))
        Step();
}

void CLQWidgetListIterator::OpenNested()
{
    m_nested = m_current->NewContentIterator(m_forward ? 1 : 0);
    if (m_nested == nullptr)
        return;
    m_nested->First(0);
    // Empty content is closed at once, so that Next finds null and steps on to the following seat.
    if (m_nested->IsEnd(0))
        CloseNested();
}

void CLQWidgetListIterator::CloseNested()
{
    if (m_nested != nullptr)
        m_nested->Destroy();
    m_nested = nullptr;
}

bool CLQWidgetListIterator::IsEnd(uint32_t)
{
    if (m_nested != nullptr && !m_nested->IsEnd(0))
        return false;
    return AtEnd();
}

void* CLQWidgetListIterator::GetCurrent()
{
    if (AtEnd())
        return nullptr;
    if (m_seats)
        return static_cast<IGPWidgetSeatImpl*>(m_current);
    if (m_deep)
        return m_nested != nullptr ? m_nested->GetCurrent() : static_cast<IGPWidgetSeatImpl*>(m_current);
    return m_current->GetWidget();
}

uintptr_t CLQWidgetListIterator::GetCurrentValue()
{
    return m_nested != nullptr ? m_nested->GetCurrentValue() : 0;
}
