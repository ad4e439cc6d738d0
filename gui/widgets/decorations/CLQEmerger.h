#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRelativePlace.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

class CWidgetSeatEmerger;

// A behaviour that shows its inner widget "emerging" over the window, at a place relative
// to a reference widget (grown by the place's margins) or at a fixed rectangle. The inner
// widget stands in the emerger's own seat, is arranged in the reference seat's passes
// through the emerger's own recorders, and is drawn last and hit-tested first through the
// window's emerger drawer. While the place holds a reference widget the emerger is listed
// in the registry's emerger manager under that widget's seat; see note [emerging] in
// CLQEmerger.cpp. Counted as the widget base; user-interface thread only.
class CLQEmerger : public CLQWidgetIncarnate
{
public:
    // Bits of the place's second word that the emerger keeps.
    static constexpr uint32_t kPlaceFlag = 1u << 29;
    static constexpr uint32_t kShown = 1u << 30;
    static constexpr uint32_t kHidden = 1u << 31;

    // inner: the emerging widget (referenced; may be null).
    CLQEmerger(IGPWidgetImpl* inner, uint32_t initialCount);
    // A behaviour that stands alone with a kind number (1 to 32).
    CLQEmerger(uint8_t kind, uint32_t initialCount);

    // IQXVObject
    // A copy of the behaviour (its inner widget cloned) with a place of its own: kind 3,
    // margins 0, not shown, listed nowhere.
    IQXVObject* Clone(uint32_t) override;

    // IGPWidget2
    // See note [emerger requests] in CLQEmerger.cpp.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // IGPWidgetImpl
    // The inner widget first; not taken there and with the event's seat path at the
    // reference widget's seat, the path steps on and that seat's owner hears OnMouseBubble.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    // Code 8 (display): hidden while the new value is non-zero; other codes are ignored.
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override;

    // The place's reference kind; *widget (may be null) takes the reference widget of kind 0,
    // else null.
    uint8_t GetPlace(IGPWidgetImpl** widget) const;
    // Leaves the emerger manager, then the place takes a copy of the fixed rectangle.
    void SetPlaceRect(const CGPRect& rect);
    // Leaves the emerger manager; a non-zero kind, or no widget, sets that reference kind;
    // otherwise the place holds the widget (one reference) and the emerger is listed under
    // the widget's seat (nowhere while the widget has no seat).
    void SetPlaceWidget(uint8_t kind, IGPWidgetImpl* widget);
    void SetPlaceMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Left, top, right, bottom.
    void GetPlaceMargins(int16_t margins[4]) const
    {
        m_place.GetMargins(margins[0], margins[1], margins[2], margins[3]);
    }
    void SetPlaceFlag(bool on) { SetPlaceBit(kPlaceFlag, on); }
    bool GetPlaceFlag() const { return HasPlaceBit(kPlaceFlag); }
    // Set and cleared by the public control.
    void SetShown(bool shown) { SetPlaceBit(kShown, shown); }
    bool IsShown() const { return HasPlaceBit(kShown); }
    bool IsHiddenBySeat() const { return HasPlaceBit(kHidden); }

    // The arrange step of one axis in the reference seat's pass context; see note
    // [emerging].
    void ArrangeEmerging(bool horizontal, ArrangeContext* record);
    // Draws the emerging widget at the rectangle (the reference seat's, in the window) grown
    // by the margins, only while shown and not hidden; answers whether it drew.
    bool DrawEmerging(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context);
    // Hit-tests the emerging widget where it was drawn last, only while shown and not
    // hidden; see note [emerging].
    bool HitTestEmerging(const CGPPoint* point, CWidgetInputEvent* event);

    CWidgetSeatEmerger* GetEmergerSeat() const { return m_seat.Get(); }
    // The seat the emerger is listed under, null when it is listed nowhere. Not counted.
    IGPWidgetSeatBase* GetListedSeat() const { return m_listedSeat; }

protected:
    CLQEmerger(CLQEmerger& source, uint32_t initialCount);
    // The seat forgets the emerger: whoever still holds the seat finds no widget in it.
    ~CLQEmerger() override;

private:
    bool HasPlaceBit(uint32_t bit) const;
    void SetPlaceBit(uint32_t bit, bool on);
    bool IsDrawable() const { return IsShown() && !IsHiddenBySeat(); }
    // The rectangle grown by the place's margins.
    CGPRect Grown(const CGPRect& rect) const;
    // Leaves the emerger manager.
    void Unlist();
    // The common ancestor of the emerger and the reference widget's container; null without
    // a reference widget.
    IGPWidget2* SharedAncestor();
    void BubbleArrange(IGPWidget2* ancestor, CWidgetRequest* request);

    CGPRelativePlace m_place;
    RefPtr<CWidgetSeatEmerger> m_seat;
    CSeatRecorderNormal m_recorders[2] = {CSeatRecorderNormal(true), CSeatRecorderNormal(false)};
    IGPWidgetSeatBase* m_listedSeat = nullptr; // not counted: the seat drops its list first
    CGPRect m_drawn;                           // the grown rectangle of the last draw
};
