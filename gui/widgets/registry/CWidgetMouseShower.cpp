#include "gui/widgets/registry/CWidgetMouseShower.h"

#include "GP/IGPWidgetSeatPath.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

// note [hover]
// Pointer input that reaches a tracked widget marks its node touched, raises the node's
// level to the widget's hover level and turns the pointer-over bit on. After the input
// the window root ends it: a touched node keeps its place with the mark cleared; any
// other node in the touched list lost the pointer, turns its bit off and leaves the list.
// A change of the bit asks, by the level, for nothing (0), a deferred redraw (1) or the
// widget's hover hook and, unless the hook handled it, a re-arrangement (2).
//
// The redraw and the hook call out: a node may be removed meanwhile (its widget stops
// tracking or goes), so nothing of a node is read after the call.

int CWidgetMouseShower::CompareNodes(CWidgetHoverNode* const* key, CWidgetHoverNode* const* element)
{
    return ComparePointers<CLQWidgetRect>(&(*key)->widget, &(*element)->widget);
}

bool CWidgetMouseShower::Add(CLQWidgetRect* widget)
{
    if (widget == nullptr)
        return false;
    return m_tracked.FindOrInsert(static_cast<const IGPWidgetImpl*>(widget),
                                  CWidgetHoverNode{widget, 0, 0}) != nullptr;
}

void CWidgetMouseShower::Remove(const IGPWidgetImpl* widget)
{
    if (CWidgetHoverNode* node = Find(widget)) {
        Untouch(node);
        m_tracked.Take(widget);
    }
}

CWidgetHoverNode* CWidgetMouseShower::Find(const IGPWidgetImpl* widget) const
{
    return widget != nullptr ? m_tracked.Find(widget) : nullptr;
}

uint8_t CWidgetMouseShower::GetHoverState(const IGPWidgetImpl* widget, uint8_t* hover) const
{
    const uint8_t old = *hover;
    if (const CWidgetHoverNode* node = Find(widget))
        *hover = node->flags & kHoverOver;
    return old;
}

uint8_t CWidgetMouseShower::OnPointer(CLQWidgetRect* widget, CWidgetInputEvent* event, uint8_t level)
{
    CWidgetHoverNode* node = Find(widget);
    if (node == nullptr)
        return 0;
    if (m_touched.InsertSorted(&node) < 0)
        return 0;
    if (static_cast<int8_t>(level) > node->level)
        node->level = static_cast<int8_t>(level);
    node->flags |= kHoverTouched;
    if (event != nullptr && event->seatPath != nullptr)
        event->seatPath->Add(widget);
    return SetHover(node, true, level);
}

void CWidgetMouseShower::EndInput()
{
    for (int32_t index = m_touched.GetCount() - 1; index >= 0; --index) {
        // A call out below may have removed later entries.
        if (index >= m_touched.GetCount())
            index = m_touched.GetCount() - 1;
        if (index < 0)
            break;
        CWidgetHoverNode* node = m_touched.GetAt(index);
        if ((node->flags & kHoverTouched) != 0) {
            node->flags &= ~kHoverTouched;
            continue;
        }
        m_touched.RemoveAt(index);
        SetHover(node, false, static_cast<uint8_t>(node->level));
    }
}

uint8_t CWidgetMouseShower::SetHover(CWidgetHoverNode* node, bool on, uint8_t level)
{
    if (node == nullptr || ((node->flags & kHoverOver) != 0) == on)
        return 0;
    node->flags = on ? (node->flags | kHoverOver) : (node->flags & ~kHoverOver);
    CLQWidgetRect* widget = node->widget;
    RefPtr<IGPWidgetImpl> protector(widget);
    if (level == 1) {
        widget->Redraw(true);
    } else if (level == 2) {
        int32_t handled = 0;
        widget->OnHoverChanged(node, on ? 0 : 1, on ? 1 : 0, &handled);
        if (handled == 0)
            widget->RequestArrange();
    }
    return 1;
}

void CWidgetMouseShower::Untouch(CWidgetHoverNode* node)
{
    int32_t index = 0;
    if (m_touched.FindSorted(&node, &index))
        m_touched.RemoveAt(index);
}
