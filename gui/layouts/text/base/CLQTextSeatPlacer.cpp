/*
 * Answers a text layout's questions about the widget seats standing in the text by passing them on
 * to the widget's place agent. The layout names a seat by a number or an object pointer, and
 * SeatOf turns either into a seat through two tables: one gathered from the texter's elements at
 * the first lookup, one filled by Resolve. OnLayoutStart begins a round by resetting the agent and
 * dropping the resolved places, while the gathered seats stay for the placer's whole life. GetRect
 * and SetRect shift rectangles between the widget's coordinates and the text's by the text origin.
 */
#include "gui/layouts/text/base/CLQTextSeatPlacer.h"

#include <algorithm>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/widgets/external/CLQWidgetPlaceAgent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

CLQTextSeatPlacer::CLQTextSeatPlacer(CExTexter* texter, CLQWidgetPlaceAgent* agent, ArrangeContext* context,
                                     const CGPPoint& origin)
    : m_texter(texter), m_agent(agent), m_context(context), m_origin(origin)
{
}

IQXVObject* CLQTextSeatPlacer::PlacerOf(const CGPBrush* fill)
{
    IQXVObject* attached = fill != nullptr ? fill->GetAttached() : nullptr;
    return attached != nullptr ? attached->GetAttachment("placer") : nullptr;
}

void CLQTextSeatPlacer::Gather(IQXVObject* object)
{
    // The cast gives null for a null object and for one that is no seat, so SeatOf can hand over
    // whatever an element or a fill holds. A seat met twice keeps its one entry.
    if (auto* seat = dynamic_cast<IGPWidgetSeatImpl*>(object))
        m_seats.emplace(IdentifierOf(seat), seat);
}

uintptr_t CLQTextSeatPlacer::IdentifierOf(IGPWidgetSeatImpl* seat)
{
    // The address is taken through the IQXVObject base because a seat's own pointer may differ
    // from it. Lookups by object use that same base address, so both kinds of question meet at one
    // key.
    return reinterpret_cast<uintptr_t>(static_cast<IQXVObject*>(seat));
}

IGPWidgetSeatImpl* CLQTextSeatPlacer::SeatOf(uintptr_t identifier)
{
    if (m_texter != nullptr) {
        CExTexter* texter = m_texter;
        // Cleared before the walk to mark it as done, even when the text holds no seat. Elements
        // added later are not seen by this placer, so each layout needs a new one.
        m_texter = nullptr;
        for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext()) {
            auto* element = dynamic_cast<CExTextElement*>(e);
            if (element == nullptr)
                continue;
            Gather(element->GetSeatObject());
            // A paragraph's shading and cover may carry an object placed over their area.
            if (auto* header = dynamic_cast<CExTextRowHeader*>(element); header != nullptr) {
                Gather(PlacerOf(header->GetShading()));
                Gather(PlacerOf(header->GetCover()));
            }
        }
    }
    // An identifier is only compared with the tables' keys and never turned back into a pointer,
    // so an unknown number ends as null instead of being read as a seat.
    const auto found = m_seats.find(identifier);
    if (found != m_seats.end())
        return found->second;
    const auto place = m_places.find(identifier);
    return place != m_places.end() ? place->second : nullptr;
}

IGPWidgetSeatImpl* CLQTextSeatPlacer::SeatOf(IQXVObject* object)
{
    return SeatOf(reinterpret_cast<uintptr_t>(object));
}

void CLQTextSeatPlacer::Notify(uintptr_t identifier)
{
    IGPWidgetSeatImpl* seat = SeatOf(identifier);
    if (seat == nullptr || m_agent == nullptr)
        return;
    // A block's seat is told again at every row end that places it.
    uint32_t cursor = 0;
    while (IGPWidgetSeatImpl* listed = m_agent->Next(&cursor)) {
        if (listed == seat)
            return;
    }
    m_agent->Add(seat);
}

void CLQTextSeatPlacer::OnLayoutStart()
{
    // A new round's first ring step lets the places the last round made go.
    m_places.clear();
    if (m_agent != nullptr)
        m_agent->ResetAll();
}

uintptr_t CLQTextSeatPlacer::NextPlaced(uintptr_t* cursor)
{
    // A cursor above 32 bits would be cut by the cast below: 0x100000000 would become 0 and start
    // the list again.
    if (cursor == nullptr || m_agent == nullptr || *cursor > UINT32_MAX)
        return 0;
    auto index = static_cast<uint32_t>(*cursor);
    IGPWidgetSeatImpl* seat = m_agent->Next(&index);
    *cursor = index;
    return seat != nullptr ? IdentifierOf(seat) : 0;
}

uintptr_t CLQTextSeatPlacer::Resolve(uintptr_t identifier)
{
    IGPWidgetSeatImpl* seat = SeatOf(identifier);
    if (seat == nullptr || m_agent == nullptr)
        return 0;
    IGPWidgetSeatImpl* place = m_agent->RingAdd(seat);
    if (place == nullptr)
        return identifier;
    // The place may be a seat that no element of the text holds, so it is recorded here; otherwise
    // later calls with the returned identifier would not find it.
    if (place != seat)
        m_places.emplace(IdentifierOf(place), place);
    return IdentifierOf(place);
}

bool CLQTextSeatPlacer::AcceptsNow(IQXVObject* seat)
{
    IGPWidgetSeatImpl* known = SeatOf(seat);
    return known != nullptr && m_agent != nullptr && m_agent->GetExternalFlag(known) != 0;
}

void CLQTextSeatPlacer::GetRect(uintptr_t identifier, CGPRect* rect)
{
    if (rect == nullptr || m_agent == nullptr)
        return;
    m_agent->GetSeatRect(SeatOf(identifier), rect);
    // With the origin at (10, 20), a seat whose corner is (30, 50) in the widget is answered as
    // (20, 30). SetRect adds the same origin back.
    rect->Offset(-m_origin.x, -m_origin.y);
}

void CLQTextSeatPlacer::SetRect(uintptr_t identifier, const CGPRect* rect)
{
    IGPWidgetSeatImpl* seat = SeatOf(identifier);
    if (seat == nullptr || rect == nullptr)
        return;
    CGPRect moved = *rect;
    moved.Offset(m_origin.x, m_origin.y);
    seat->SetOwnRect(moved);
}

void CLQTextSeatPlacer::MoveAll(int32_t horizontal, int32_t vertical)
{
    if (m_agent != nullptr)
        m_agent->MoveAll(horizontal, vertical);
}

void CLQTextSeatPlacer::Measure(IQXVObject* seat, IQXVObject*, const CGPPoint* available, int32_t* width,
                                int32_t* height, uint8_t* descent)
{
    uint16_t size[2] = {0, 0};
    uint8_t baseline = 0;
    IGPWidgetSeatImpl* known = SeatOf(seat);
    if (known != nullptr && m_agent != nullptr) {
        // A negative available size counts as 0, and no available size at all means no limit on
        // either axis.
        const int32_t limits[2] = {available != nullptr ? std::max(available->x, 0) : INT32_MAX,
                                   available != nullptr ? std::max(available->y, 0) : INT32_MAX};
        CGPRect stood;
        // Read before the agent measures, because measuring moves the corner. A seat that stood at
        // (40, 12) and is sized to (0, 0, 100, 20) ends at (40, 12, 140, 32).
        known->GetOwnRect(&stood);
        m_agent->Measure(known, m_context, limits, &size[0], &size[1], &baseline);
        // The agent sizes the seat at (0, 0); it stays where the last drawing put it until the
        // next drawing places it, so that input between a measure and that drawing (a
        // parent measuring the text without redrawing it) still finds it.
        CGPRect sized;
        known->GetOwnRect(&sized);
        sized.Offset(stood.left, stood.top);
        known->SetOwnRect(sized);
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
    if (descent != nullptr)
        *descent = baseline;
}

void CLQTextSeatPlacer::Place(IQXVObject* seat, int32_t x, int32_t y, int32_t totalHeight)
{
    IGPWidgetSeatImpl* known = SeatOf(seat);
    if (known != nullptr && m_agent != nullptr)
        m_agent->Attach(known, x, y, totalHeight);
}
