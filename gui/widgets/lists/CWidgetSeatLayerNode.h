#pragma once

#include <cstdint>

#include "gui/widgets/lists/CWidgetSeatListNode.h"

class CGPRectList;

inline constexpr uint16_t kLayerNodeMode = 0x0030;
inline constexpr uint16_t kLayerNodeBit = 0x0040;

// The list seat of the layer layout: a layer mode (node bits 4-5) that says what area the
// seat covers, and a layer bit (node bit 6).
class CWidgetSeatLayerNode : public CWidgetSeatListNode
{
public:
    CWidgetSeatLayerNode(IGPWidget2* owner, uint32_t count) : CWidgetSeatListNode(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    // True unless the next node is the sentinel.
    bool HasNextInLayer() override;

    uint8_t GetLayerMode() { return static_cast<uint8_t>((GetNodeBits() & kLayerNodeMode) >> 4); }
    void SetLayerMode(uint8_t mode);
    bool GetLayerBit() { return (GetNodeBits() & kLayerNodeBit) != 0; }
    void SetLayerBit(bool on) { PutNodeBit(kLayerNodeBit, on); }
    // Adds the area the seat covers: nothing when hidden on an axis, in display state 2 or
    // without a widget; mode 1 the given rectangle, mode 2 nothing, mode 0 the seat's own
    // rectangle unless its widget is not opaque.
    void DrawLayerArea(CGPRectList* area, const CGPRect& given);

protected:
    CWidgetSeatLayerNode(CWidgetSeatLayerNode& source, IGPWidget2* owner) : CWidgetSeatListNode(source, owner)
    {
    }
    ~CWidgetSeatLayerNode() override = default;
};
