/*
 * Keeps a panel seat's rectangle and its stack of placement rules. Rules enter at the head through
 * PushRule and are read by position through GetAnchor, so index 0 is the newest; cloning replays
 * them through the same two calls. The rectangle stays as SetPanelRect stored it or, until that is
 * called, takes a measured size when GetPanelRect receives a context.
 */
#include "gui/widgets/lists/CWidgetSeatPanelNode.h"

#include <new>

#include "common/graphics/GPCoord.h"

CWidgetSeatPanelNode::CWidgetSeatPanelNode(CWidgetSeatPanelNode& source, IGPWidget2* owner)
    : CWidgetSeatListNode(source, owner), m_panelRect(source.m_panelRect), m_panelValue(source.m_panelValue)
{
    // Pushed oldest first, so the copy keeps the order.
    for (int32_t index = source.GetRuleCount() - 1; index >= 0; --index) {
        uint8_t kind = 0;
        uint16_t value = 0;
        if (source.GetAnchor(index, &kind, &value))
            PushRule(kind, value);
    }
}

CWidgetSeatPanelNode::~CWidgetSeatPanelNode()
{
    ClearRules();
}

// The move assignment detaches next before it deletes the old head, so each rule dies with an
// empty next.
void CWidgetSeatPanelNode::ClearRules()
{
    // Unlinked one by one: a long chain must not recurse through its destructors.
    while (m_rules != nullptr)
        m_rules = std::move(m_rules->next);
}

void CWidgetSeatPanelNode::PushRule(uint8_t kind, uint16_t value)
{
    std::unique_ptr<Rule> rule(new (std::nothrow) Rule{kind, value, nullptr});
    if (rule == nullptr) {
        ClearRules();
        return;
    }
    rule->next = std::move(m_rules);
    m_rules = std::move(rule);
}

int32_t CWidgetSeatPanelNode::GetRuleCount() const
{
    int32_t count = 0;
    for (const Rule* rule = m_rules.get(); rule != nullptr; rule = rule->next.get())
        ++count;
    return count;
}

bool CWidgetSeatPanelNode::GetAnchor(int32_t index, uint8_t* kind, uint16_t* value)
{
    const Rule* rule = m_rules.get();
    // A negative index skips the walk and is refused below; with two rules, index 2 steps off the
    // end and leaves rule null.
    for (int32_t step = 0; rule != nullptr && step < index; ++step)
        rule = rule->next.get();
    if (index < 0 || rule == nullptr)
        return false;
    if (kind != nullptr)
        *kind = rule->kind;
    if (value != nullptr)
        *value = rule->value;
    return true;
}

IGPWidgetSeatImpl* CWidgetSeatPanelNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatPanelNode(*this, owner);
}

void CWidgetSeatPanelNode::GetPanelRect(CGPRect* out, ArrangeContext* context)
{
    if (out == nullptr)
        return;
    // Measuring leaves the bit unset, so a later call with a context measures again, while a null
    // context returns the last stored size.
    if (context != nullptr && (GetNodeBits() & kPanelRectSet) == 0) {
        int32_t width = 0;
        int32_t height = 0;
        MeasureSeat(context, &width, &height);
        m_panelRect.right = AddCoord(m_panelRect.left, width);
        m_panelRect.bottom = AddCoord(m_panelRect.top, height);
    }
    *out = m_panelRect;
}

void CWidgetSeatPanelNode::SetPanelRect(const CGPRect& rect)
{
    m_panelRect = rect;
    // From here on GetPanelRect leaves right and bottom as given.
    PutNodeBit(kPanelRectSet, true);
}
