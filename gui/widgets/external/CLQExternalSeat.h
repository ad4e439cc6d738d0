#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

class CSeatRecorderPolymorphic;

// Bits of the external seat's mode byte.
inline constexpr uint8_t kExternalAxisMask = 0x0F;
inline constexpr uint8_t kExternalFlag = 0x10;
inline constexpr uint8_t kExternalSnapshot = 0x20;
inline constexpr uint8_t kExternalSpan = 0x40;
inline constexpr uint8_t kExternalKeepsPositions = 0x80;

// A behaviour of kind 6 that lets flowing content decide where the widgets seated into its
// seat go: it takes those widgets as its inner widget, keeps a span on its axis and a
// snapshot of the arrangement it last took part in, and arranges its content again from
// that snapshot later, outside any pass. See note [external snapshot] in
// CLQExternalSeat.cpp for what the snapshot keeps. Counted as the widget base;
// user-interface thread only.
class CLQExternalSeat final : public CLQWidgetIncarnate
{
public:
    // axis: 0 or 1 (any other value takes part in no axis); flag: bit 4, read by GetFlag.
    CLQExternalSeat(uint8_t axis, bool flag);

    bool IsTypeOf(int type) override { return type == kKindExternalSeat; }
    IQXVObject* Clone(uint32_t word) override;
    // The base's drawing with the draw context's origin kept.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;

    bool MatchesAxis(uint8_t axis) const;
    // Only when MatchesAxis(axis): keeps the context and the rectangle, and with a span set
    // arranges the seat's content at once; true. seat, rect and context are borrowed.
    bool TakeContext(IGPWidgetSeatImpl* seat, uint8_t axis, const CGPRect* rect,
                     const ArrangeContext* context);
    // Places the seat aligned in the span on the seat's axis, then runs its pass at the
    // kept rectangle. context is borrowed and its recorders are used.
    void ArrangeText(IGPWidgetSeatImpl* seat, ArrangeContext* context);
    // Arranges the content again from the snapshot; nothing without one.
    void Rearrange(IGPWidgetSeatImpl* seat);
    // The span [start, end) on the seat's axis; the length saturates to 0-65,535.
    void SetSpanRange(int32_t start, int32_t end);
    bool GetFlag() const { return (m_mode & kExternalFlag) != 0; }
    uint8_t GetMode() const { return m_mode; }
    int32_t GetSpanStart() const { return m_spanStart; }
    uint16_t GetSpanLength() const { return m_spanLength; }
    const CGPRect& GetSnapshotRect() const { return m_rect; }

private:
    CLQExternalSeat(CLQExternalSeat& source);
    ~CLQExternalSeat() override;

    void KeepRecorders(const ArrangeContext* context);

    uint8_t m_mode = 0;
    uint16_t m_spanLength = 0;
    int32_t m_spanStart = 0;
    CGPRect m_rect;
    // The values of the last arrangement; its pointers into that arrangement are cleared.
    ArrangeContext m_snapshot;
    // The snapshot's recorders when they keep positions apart from the seats (one
    // reference each); null otherwise, and fresh normal recorders run instead.
    RefPtr<CSeatRecorderPolymorphic> m_kept[2];
};
