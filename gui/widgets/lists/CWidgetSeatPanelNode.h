#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/lists/CWidgetSeatListNode.h"

// Set in the node bits once the panel rectangle was given explicitly.
inline constexpr uint16_t kPanelRectSet = 1u << 4;

// The seat of the panel layout: a free rectangle in the panel and a value of the panel's.
// Without a rectangle given explicitly the seat keeps the rectangle's top-left corner and
// takes its measured size.
class CWidgetSeatPanelNode : public CWidgetSeatListNode
{
public:
    // rect: the rectangle's starting corner (and size, until measured).
    CWidgetSeatPanelNode(IGPWidget2* owner, uint32_t count, const CGPRect& rect = CGPRect())
        : CWidgetSeatListNode(owner, count), m_panelRect(rect)
    {
    }

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    // A shared span without a shared setting counts 0 for panel seats.
    uint8_t GetDefaultAlign() override { return 0; }
    // The placement rules from the newest pushed on; false past the last one.
    bool GetAnchor(int32_t index, uint8_t* kind, uint16_t* value) override;

    // Puts a rule (kind 0-5 and its value, see note [anchors] in
    // CLQPanelLayouterDefault.cpp) in front of the others; when memory runs out every rule
    // goes, so that no partial list is applied.
    void PushRule(uint8_t kind, uint16_t value);
    int32_t GetRuleCount() const;

    // The stored rectangle; with a context and unless it was set explicitly, the seat is
    // measured and the rectangle takes the measured size from its top-left corner.
    void GetPanelRect(CGPRect* out, ArrangeContext* context);
    void SetPanelRect(const CGPRect& rect);
    int32_t GetPanelValue() const { return m_panelValue; }

protected:
    // The rules are copied too.
    CWidgetSeatPanelNode(CWidgetSeatPanelNode& source, IGPWidget2* owner);
    ~CWidgetSeatPanelNode() override;

private:
    // A singly linked stack of rules, the newest first.
    struct Rule
    {
        uint8_t kind;
        uint16_t value;
        std::unique_ptr<Rule> next;
    };

    void ClearRules();

    CGPRect m_panelRect;
    int32_t m_panelValue = 0;
    std::unique_ptr<Rule> m_rules;
};
