#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

// Bits of a group seat's node flags: the seat measures as wide (1024) or as tall (2048) as
// its tied object. Whether its child is a selectable item is a field of its own: bit 256 of
// the node flags is the list seat's counted flag.
inline constexpr uint16_t kGroupSeatFollowWidth = 0x0400;
inline constexpr uint16_t kGroupSeatFollowHeight = 0x0800;

// The seat of a group layout: a list seat that marks a selectable item and can be tied to
// another object (held; a seat or a widget), whose size it then takes on one axis or both,
// as a list's header follows the width of its column.
class CWidgetSeatGroupNode : public CWidgetSeatListNode
{
public:
    CWidgetSeatGroupNode(IGPWidget2* owner, uint32_t count) : CWidgetSeatListNode(owner, count) {}

    // IGPWidgetPlacer
    // As a list seat; then, with a tied object and flag 1024 or 2048, the width or the
    // height becomes the tied object's measure.
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    bool IsSelectable() const { return m_selectable; }
    void SetSelectable(bool selectable) { m_selectable = selectable; }
    // Replaces the tied object; the caller's reference moves into the seat and the old one is
    // released.
    void SetTie(IQXVObject* object);
    IQXVObject* GetTiedObject() const { return m_tie.Get(); }
    // Flag 1024 (horizontal) or 2048.
    void SetFollowTie(bool horizontal, bool on);
    bool FollowsTie(bool horizontal) const
    {
        return (GetNodeBits() & (horizontal ? kGroupSeatFollowWidth : kGroupSeatFollowHeight)) != 0;
    }

protected:
    // A copy shares the source's tied object.
    CWidgetSeatGroupNode(CWidgetSeatGroupNode& source, IGPWidget2* owner)
        : CWidgetSeatListNode(source, owner), m_tie(source.m_tie), m_selectable(source.m_selectable)
    {
    }
    ~CWidgetSeatGroupNode() override = default;

private:
    void PutGroupBit(uint16_t bit, bool on);

    RefPtr<IQXVObject> m_tie;
    bool m_selectable = false;
};
