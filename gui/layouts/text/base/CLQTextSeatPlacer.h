#pragma once

#include <cstdint>
#include <unordered_map>

#include "GP/IGPTextObjectPlacer.h"
#include "common/graphics/CGPPoint.h"

class CExTexter;
class CGPBrush;
class CLQWidgetPlaceAgent;
class IGPWidgetSeatImpl;
struct ArrangeContext;

// The object placer a text widget hands its texter's layout: it places the seats standing
// in the text through the widget's place agent.
//
// | layout's call        | place agent                                                |
// |----------------------|------------------------------------------------------------|
// | layout starts        | ResetAll: the list is built again                          |
// | notify (seat)        | Add, once per seat                                         |
// | next placed (cursor) | Next                                                       |
// | resolve (seat)       | RingAdd for a ring root (one seat per place), else itself  |
// | accepts now (seat)   | GetExternalFlag                                            |
// | get / set rectangle  | GetSeatRect / the seat's rectangle, moved by the origin    |
// | move all             | MoveAll                                                    |
// | measure (seat)       | Measure with the available size as the limits; the seat    |
// |                      | keeps its corner (the drawing places it)                   |
// | place (seat, x, y, h)| Attach: an external seat spans from y to the height laid   |
// |                      | out so far                                                 |
//
// The layout names seats by identifiers; only those of the seats the texter's elements hold
// (widgets, blocks, paragraph placers, the objects of paragraph shadings and covers) and the
// seats resolved from them are read as seats, the others are ignored. The text
// origin is where the texter's (0, 0) stands in the widget. Lives on the stack of one
// measure or pass; every pointer is borrowed. User-interface thread only.
class CLQTextSeatPlacer final : public IGPTextObjectPlacer
{
public:
    CLQTextSeatPlacer(CExTexter* texter, CLQWidgetPlaceAgent* agent, ArrangeContext* context,
                      const CGPPoint& origin);
    CLQTextSeatPlacer(const CLQTextSeatPlacer&) = delete;
    CLQTextSeatPlacer& operator=(const CLQTextSeatPlacer&) = delete;
    ~CLQTextSeatPlacer() = default;

    void Notify(uintptr_t identifier) override;
    void OnLayoutStart() override;
    uintptr_t NextPlaced(uintptr_t* cursor) override;
    uintptr_t Resolve(uintptr_t identifier) override;
    bool AcceptsNow(IQXVObject* seat) override;
    void GetRect(uintptr_t identifier, CGPRect* rect) override;
    void SetRect(uintptr_t identifier, const CGPRect* rect) override;
    void MoveAll(int32_t horizontal, int32_t vertical) override;
    void Measure(IQXVObject* seat, IQXVObject* scale, const CGPPoint* available, int32_t* width,
                 int32_t* height, uint8_t* descent) override;
    void Place(IQXVObject* seat, int32_t x, int32_t y, int32_t totalHeight) override;

    // The object a paragraph fill's attachment answers for "placer"; null for none.
    static IQXVObject* PlacerOf(const CGPBrush* fill);

private:
    // The seat an identifier names; null for one the text holds no seat for. The text's
    // seats are gathered at the first question: a layout of a text without any asks none.
    IGPWidgetSeatImpl* SeatOf(uintptr_t identifier);
    IGPWidgetSeatImpl* SeatOf(IQXVObject* object);
    static uintptr_t IdentifierOf(IGPWidgetSeatImpl* seat);
    void Gather(IQXVObject* object);

    CExTexter* m_texter;          // borrowed; null once its seats are gathered
    CLQWidgetPlaceAgent* m_agent; // borrowed
    ArrangeContext* m_context;    // borrowed; may be null
    CGPPoint m_origin;
    std::unordered_map<uintptr_t, IGPWidgetSeatImpl*> m_seats;  // borrowed from the texter's elements
    std::unordered_map<uintptr_t, IGPWidgetSeatImpl*> m_places; // resolved this round, held by their rings
};
