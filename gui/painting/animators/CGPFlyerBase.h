#pragma once

#include <cstdint>

#include "GP/IGPFlyer.h"
#include "GP/IGPWidgetEventer.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRelativePlace.h"
#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorXImpl.h"

// What every flyer shares: the position, the flight area taken from its place, the widget
// size, and its subscription to the seat it flies over. Bounce (the switch bit) is on when
// made. See note [flyers] in CGPFlyerBase.cpp.
//
// While the place holds a seat the flyer is subscribed to the seated widget's events from
// the first Arrange; destroying it sends the seat "unsizechanged". A seat left for another
// place is sent "unsizechanged" too, so that no widget keeps a flyer that has gone.
class CGPFlyerBase : public CGPAnimatorXImpl<IGPFlyer>, public IGPWidgetEventer
{
public:
    ~CGPFlyerBase() override;

    // IGPAnimator: flyers step in Arrange and leave the drawing alone.
    void Arrange(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    void BeginDraw(IGPSurface*, CGPAnimatorFrame*) override {}
    void EndDraw(IGPSurface*, CGPAnimatorFrame*) override {}
    void Reapply(IGPSurface*, const CGPRect*, GPClipToken**) override {}
    void Unapply(IGPSurface*, GPClipToken*) override {}

    // IGPFlyer
    CGPRelativePlace* GetPlace() override { return &m_place; }
    bool IsBounce() override { return HasBit(kSwitchBit); }
    void SetBounce(bool bounce) override { PutBit(kSwitchBit, bounce); }

    // IGPWidgetEventer: any event of the seated widget makes the flight area stale.
    uint64_t GetId() override { return 0; }
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result) override;

protected:
    CGPFlyerBase(uint8_t direction, uint8_t curve);

    // The eased distance of this frame's step over the distance.
    int32_t FrameStep(int32_t distance) const;
    // Places each axis not placed yet at its start fraction of the area.
    void InitPosition(const CGPRect& area);
    void InitPositionX(const CGPRect& area);
    void InitPositionY(const CGPRect& area);
    // Bounces off the area's edges, or wraps once the widget has left it.
    void KeepInArea(const CGPRect& area);
    // The axis leaves the area: a run is counted and it is placed again on the next frame.
    void ExitX();
    void ExitY();
    // Moves by an amount that may carry a coordinate past the 32-bit range: held at its ends.
    static int32_t Moved(int32_t position, double by);
    // Writes the position out.
    bool Answer(int32_t* x, int32_t* y) const;

    int32_t m_x = 0;
    int32_t m_y = 0;
    bool m_placedX = false;
    bool m_placedY = false;
    int32_t m_width = 0;
    int32_t m_height = 0;

private:
    void ReadArea();
    // Sends the seat subscribed so far "unsizechanged" when it is not this one, and this
    // one (may be null) "sizechanged".
    void Subscribe(IQXVObject* seat);
    void Bounce(int32_t& position, int32_t size, int32_t nearEdge, int32_t farEdge, uint16_t toEndBit);

    CGPRect m_area;
    CGPRelativePlace m_place;
    // The seat last sent "sizechanged", held until it is sent "unsizechanged".
    RefPtr<IQXVObject> m_subscribed;
};
