/*
 * Lays out, draws and edits a rich text on behalf of a widget, including the widget seats embedded
 * in it. Measuring and both arrange passes go through LayOut, which fills a request for the
 * texter's Relayout and, when the frame has a place agent, adds a CLQTextSeatPlacer that lists the
 * seats met. The horizontal pass comes first; the vertical one reuses its rows if the width still
 * matches, and each then arranges the listed seats along its axis. LayOut remembers the width used
 * and whether seats were placed, which later decides on a new layout and on walking the text for
 * seats. Input and drawing are handed to the base texter and its drawer.
 */
#include "gui/layouts/text/base/CLQWidgetTexter.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "GP/IGPSurface.h"
#include "common/text/CLQString.h"
#include "gui/layouts/text/base/CLQTextSeatPlacer.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/drawing/CExTexterDrawer.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/EngineSteps.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/external/CLQWidgetPlaceAgent.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

IGPWidgetSeatImpl* SeatOfElement(CSGPEntity* entity)
{
    // Null comes back for a null entity, for one that is no text element and for an element whose
    // object is no seat, so the walks below can test the result alone.
    auto* element = dynamic_cast<CExTextElement*>(entity);
    return element != nullptr ? dynamic_cast<IGPWidgetSeatImpl*>(element->GetSeatObject()) : nullptr;
}

IGPSurface* SurfaceOfFrame(ArrangeContext* frame)
{
    return frame != nullptr ? frame->surface : nullptr;
}

int32_t SaturatedSum(int32_t a, int32_t b)
{
    // The sum is made in 64 bits and then clamped: 2147483647 + 10 stays 2147483647 instead of
    // overflowing.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

uint32_t HeightLimitOf(int32_t limit)
{
    // A negative limit and INT32_MAX both mean no limit, while 0 remains a real limit of 0 and 300
    // stays 300.
    return limit < 0 || limit == INT32_MAX ? CExTextLayoutRequest::kUnlimitedHeight
                                           : static_cast<uint32_t>(limit);
}

} // namespace

CLQWidgetTexter::CLQWidgetTexter(bool edit, uintptr_t first, uintptr_t second)
    : CExTexter(edit, first != 0, static_cast<char>(second))
{
}

void CLQWidgetTexter::LayOut(IGPSurface* surface, IGPPainter* painter, int32_t width, uint32_t height,
                             int32_t* outWidth, int32_t* outHeight, const TextMeasureFrame* frame)
{
    int32_t extent[2] = {0, 0};
    // Frozen means Relayout is already running further up the stack. A hook that asks for a layout
    // meanwhile gets the present extent instead of starting a nested one.
    if (surface == nullptr || m_frozen) {
        GetExtent(&extent[0], &extent[1]);
    } else {
        CExTextLayoutRequest request;
        // An editor's empty last row keeps the caret's height.
        request.minimumRowHeight = IsEditable() ? 1 : 0;
        // At least 1, so a rectangle without width still gives a valid row width. The clamped
        // value is the one remembered in m_laidOutWidth.
        request.availableWidth = std::max(width, 1);
        request.availableHeight = height;
        request.painter = painter;
        request.surface = surface;
        // Declared outside the branch because the request keeps a pointer to it, so it has to live
        // until Relayout has returned.
        std::optional<CLQTextSeatPlacer> placer;
        if (frame != nullptr && frame->placeAgent != nullptr) {
            placer.emplace(this, frame->placeAgent, frame->context, CGPPoint(frame->originX, frame->originY));
            request.placer = &*placer;
        }
        m_frozen = true;
        Relayout(&request, &extent[0], &extent[1]);
        m_frozen = false;
        m_laidOutWidth = request.availableWidth;
        // Read after Relayout, when the placer has listed the seats. A layout without a place
        // agent says nothing about seats and leaves the earlier answer standing.
        if (placer)
            m_placesSeats = frame->placeAgent->GetCount() != 0;
    }
    if (outWidth != nullptr)
        *outWidth = extent[0];
    if (outHeight != nullptr)
        *outHeight = extent[1];
}

void CLQWidgetTexter::MeasureLayout(const TextLayoutRequest& request, int32_t* width, int32_t* height)
{
    // A negative width means unbounded. No TextMeasureFrame is passed on, so this way of measuring
    // neither sizes nor lists embedded seats.
    const int32_t available = request.availableWidth < 0 ? kUnbounded : request.availableWidth;
    LayOut(SurfaceOfFrame(request.frame), nullptr, available, HeightLimitOf(request.heightLimit), width,
           height);
}

void CLQWidgetTexter::LayoutInto(const TextLayoutRequest& request, int32_t width, int32_t height)
{
    LayOut(SurfaceOfFrame(request.frame), nullptr, width, HeightLimitOf(height), nullptr, nullptr);
}

void CLQWidgetTexter::RefreshState(bool relayout)
{
    SetOptionBit7(false);
    // Sending the caret again matters only after a re-layout, as the rows may have moved under it.
    if (relayout && IsEditable())
        RefreshCaret(nullptr);
}

IGPWidgetSeatImpl* CLQWidgetTexter::GetFirstSeat()
{
    for (CSGPEntity* e = GetTerminator()->GetNext(); !IsTerminator(e); e = e->GetNext()) {
        if (IGPWidgetSeatImpl* seat = SeatOfElement(e))
            return seat;
    }
    return nullptr;
}

IGPWidgetSeatImpl* CLQWidgetTexter::GetNextSeat(IGPWidgetSeatImpl* seat)
{
    if (seat == nullptr)
        return nullptr;
    // The walk starts at the beginning on every call and returns the first seat after the given
    // one. The last seat, or one that is not in the text, gives null.
    bool passed = false;
    for (CSGPEntity* e = GetTerminator()->GetNext(); !IsTerminator(e); e = e->GetNext()) {
        IGPWidgetSeatImpl* found = SeatOfElement(e);
        if (found == nullptr)
            continue;
        if (passed)
            return found;
        passed = found == seat;
    }
    return nullptr;
}

bool CLQWidgetTexter::IsSeatOfContext(IGPWidgetSeatImpl* seat, ArrangeContext*)
{
    return seat != nullptr;
}

int32_t CLQWidgetTexter::WidthOf(const CGPRect& rect, const TextMeasureFrame& frame)
{
    // A wrapping widget's rows end at its width: a text without a scan mode of its own
    // gets automatic line feeds.
    if (frame.wrap && !IsSingleLine()) {
        // This changes the text and not just the answer: the mode set on the first row header
        // stays for later layouts. A mode already set is left alone.
        auto* header = dynamic_cast<CExTextRowHeader*>(GetFirstRowHeader());
        if (header != nullptr && header->GetScanMode() == 0)
            header->SetScanMode(kScanAutomaticLineFeeds);
    }
    // Without wrapping only line feeds end the rows of a multi-line text; a single line
    // still needs the width for its ellipsis.
    if (frame.wrap || IsSingleLine())
        return std::min(rect.Width(), frame.maxWidth);
    return kUnbounded;
}

void CLQWidgetTexter::MeasureText(IGPWidgetSeatImpl*, const TextMeasureFrame& frame, int32_t* width,
                                  int32_t* height)
{
    // The rectangle is built from maxWidth, so a wrapping text is measured at exactly that width.
    // Without wrapping even a single line is measured unbounded, which gives its full width before
    // any ellipsis.
    const int32_t available = frame.wrap ? WidthOf(CGPRect(0, 0, frame.maxWidth, 0), frame) : kUnbounded;
    LayOut(frame.surface, frame.painter, available, HeightLimitOf(frame.maxHeight), width, height, &frame);
}

bool CLQWidgetTexter::LayoutHorz(IGPWidgetSeatImpl*, const CGPRect& rect, const TextMeasureFrame& frame,
                                 int32_t* width, int32_t* height)
{
    // Without a surface the outputs are left untouched and no seat is arranged; the caller learns
    // of it only from the false result.
    if (frame.surface == nullptr)
        return false;
    // The height is not limited here, since it is the vertical pass that brings the final one.
    LayOut(frame.surface, frame.painter, WidthOf(rect, frame), CExTextLayoutRequest::kUnlimitedHeight, width,
           height, &frame);
    ArrangeSeats(frame, 0);
    return true;
}

void CLQWidgetTexter::LayoutVert(IGPWidgetSeatImpl*, const CGPRect& rect, const TextMeasureFrame& frame)
{
    // The horizontal pass laid the rows out already; only row ellipses depend on the height.
    const int32_t width = std::max(WidthOf(rect, frame), 1);
    if (width != m_laidOutWidth || GetShowRowEllipsis())
        LayOut(frame.surface, frame.painter, width, HeightLimitOf(rect.Height()), nullptr, nullptr, &frame);
    ArrangeSeats(frame, 1);
}

void CLQWidgetTexter::ListDrawnSeats(CLQWidgetPlaceAgent* agent)
{
    if (agent == nullptr)
        return;
    for (CSGPEntity* e = GetTerminator()->GetNext(); !IsTerminator(e); e = e->GetNext()) {
        const int32_t kind = e->GetKind();
        if (kind == kExKindWidget || kind == kExKindBlock || kind == kExKindUnblock) {
            // Seats are added without looking for ones already listed, unlike in the placer's
            // Notify. ArrangeSeats therefore calls this only while the agent's list is empty.
            agent->Add(SeatOfElement(e));
        } else if (auto* header = dynamic_cast<CExTextRowHeader*>(e); header != nullptr) {
            // A paragraph's placer and the objects over its shading and cover.
            agent->Add(SeatOfElement(e));
            agent->Add(dynamic_cast<IGPWidgetSeatImpl*>(CLQTextSeatPlacer::PlacerOf(header->GetShading())));
            agent->Add(dynamic_cast<IGPWidgetSeatImpl*>(CLQTextSeatPlacer::PlacerOf(header->GetCover())));
        }
    }
}

void CLQWidgetTexter::ArrangeSeats(const TextMeasureFrame& frame, uint8_t axis)
{
    CLQWidgetPlaceAgent* agent = frame.placeAgent;
    if (agent == nullptr || frame.context == nullptr)
        return;
    // The vertical pass may skip its layout, and then no placer has filled this agent. The seats
    // are taken from the text instead, provided the last layout with an agent placed some.
    if (agent->GetCount() == 0 && m_placesSeats)
        ListDrawnSeats(agent);
    uint32_t cursor = 0;
    while (IGPWidgetSeatImpl* seat = agent->Next(&cursor)) {
        // An external seat arranges again from its own layout's snapshot.
        if (!agent->Arrange(seat, frame.context))
            continue;
        CGPRect place;
        // Read after Arrange so that the pass runs on the rectangle the seat has by then.
        seat->GetOwnRect(&place);
        if (axis == 0)
            (void)ArrangeSeatAt(seat, place, frame.context, nullptr);
        else
            (void)ArrangeSeatAtVert(seat, place, frame.context, nullptr);
    }
}

CGPPoint CLQWidgetTexter::TextOrigin(IGPWidgetImpl* widget, const CGPRect& content)
{
    // As the engine's drawing places the text by the seat's alignment.
    IGPWidgetSeatImpl* seat = widget != nullptr ? widget->GetSeat(false) : nullptr;
    // Without a widget or a seat both alignments are 0. The text's own size comes from the last
    // layout, so the origin is right only once the text has been laid out.
    const uint8_t horizontal = seat != nullptr ? seat->GetAlign(true) : 0;
    const uint8_t vertical = seat != nullptr ? seat->GetAlign(false) : 0;
    return CGPPoint(SaturatedSum(content.left, AlignOffset(content.Width(), GetWidth(), horizontal)),
                    SaturatedSum(content.top, AlignOffset(content.Height(), GetHeight(), vertical)));
}

bool CLQWidgetTexter::HitElements(IGPWidgetImpl* widget, CWidgetInputEvent* event, const CGPRect& content,
                                  const CGPPoint& point, CLQWidgetPlaceAgent* agent)
{
    const CGPPoint origin = TextOrigin(widget, content);
    // Left-button input acts on the element under the point: a link or an attachment opens
    // on the press, a section's marker toggles on a press or a double click.
    if (event != nullptr && event->kind == kInputButton && event->button == kLeftButton) {
        // The kind stays in the low bits and the detail is moved up by eight: a double click,
        // detail 2, adds 0x200 to the kind.
        const uint32_t action = event->kind | (uint32_t{event->detail} << 8);
        if (DispatchAction(widget, action, &origin, &point, nullptr, event->extra))
            return true;
    }
    int32_t result = 0;
    // Reached only when no element took the input, so a double click on a section's marker toggles
    // it and does not select.
    if (event != nullptr && event->kind == kInputButton && event->detail == kButtonDoubleClick &&
        IsEditable() && MouseDownSelect(&origin, &point, &result))
        return true;
    // Still answers false after listing: the caller finds the seats in the agent and goes on to
    // look for the one under the point.
    if (m_placesSeats)
        ListDrawnSeats(agent);
    return false;
}

void CLQWidgetTexter::GetTextOf(std::string* out)
{
    if (out == nullptr)
        return;
    CLQString text;
    // The local string stays alive until the copy is made, as the returned pointer may lead into
    // it. A null answer becomes an empty text.
    const char* gathered = GetTextOf(text);
    out->assign(gathered != nullptr ? gathered : "");
}

void CLQWidgetTexter::GetExtent(int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = GetWidth();
    if (height != nullptr)
        *height = GetHeight();
}

void CLQWidgetTexter::GetBulletArea(int32_t* width, bool* right)
{
    CExParagraphFormat* format = GetEngine() != nullptr ? GetEngine()->GetParagraphFormat() : nullptr;
    if (width != nullptr)
        *width = format != nullptr ? format->GetWidth() : 0;
    // Right is the answer whenever a format exists without its left flag. With no engine or no
    // format the width is 0 and the side is not right.
    if (right != nullptr)
        *right = format != nullptr && (format->GetFlags() & CExParagraphFormat::kLeft) == 0;
}

void CLQWidgetTexter::MeasureSample(IGPSurface* surface, const char* text, int32_t* width, int32_t* height)
{
    int size[2] = {0, 0};
    // Without a surface or a text the size stays 0 by 0.
    if (surface != nullptr && text != nullptr)
        surface->MeasureText(text, GetDefaultFont(), size);
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

void CLQWidgetTexter::DrawBody(IGPSurface* surface, const CGPRect& rect, uint8_t vertical, uint8_t horizontal,
                               IQXVObject* painter, uintptr_t context, CLQWidgetPlaceAgent* seats)
{
    // The drawer takes horizontal before vertical, the reverse of this method's own parameters.
    // Both are uint8_t, so a swap would compile without a warning.
    CExTexterDrawer drawer(this, surface, static_cast<IGPWidgetPlaceAgent*>(seats), rect, horizontal,
                           vertical);
    (void)drawer.Call("draw", nullptr, nullptr, painter, context);
}

bool CLQWidgetTexter::HandleKey(uint32_t code, uint32_t flags, bool readOnly, int* report)
{
    int32_t result = 0;
    const bool handled =
        HandleKey(code, flags, &result, readOnly ? ExKeyAccess::ReadOnly : ExKeyAccess::Editable);
    if (report != nullptr)
        *report = result;
    return handled;
}

void CLQWidgetTexter::OnFocus(bool focused, IGPWindow*)
{
    // The texter hands itself over as the focus host, and the caret hook runs only after the focus
    // has changed.
    SetFocus(this, focused);
    OnShowCaret(focused);
}

bool CLQWidgetTexter::PointerInput(IGPWindow*, const CGPPoint& point, CWidgetInputEvent* event, bool* redraw)
{
    int32_t result = 0;
    bool taken = false;
    // Other input, such as a release, and a null event touch nothing: both the result and redraw
    // are then false. The button itself is not looked at.
    if (event != nullptr && event->kind == kInputButton && event->detail == kButtonDoubleClick)
        taken = MouseDownSelect(nullptr, &point, &result);
    else if (event != nullptr && event->kind == kInputButton && event->detail == kButtonPress)
        taken = MouseDown(nullptr, &point, &result);
    if (redraw != nullptr)
        *redraw = result != 0;
    return taken;
}

void CLQWidgetTexter::SelectionDrag(const char* step, const CGPPoint& start, const CGPPoint& current,
                                    bool* redraw)
{
    int32_t result = 0;
    // A null or unknown step does nothing and reports no redraw. The current point is used only by
    // "move" and "end", which also get the point where the drag began.
    if (step == nullptr)
        result = 0;
    else if (std::strcmp(step, "start") == 0)
        (void)MouseDown(nullptr, &start, &result);
    else if (std::strcmp(step, "move") == 0)
        (void)MouseDrag(nullptr, &start, &current, &result);
    else if (std::strcmp(step, "end") == 0)
        (void)MouseUp(nullptr, &start, &current, &result);
    if (redraw != nullptr)
        *redraw = result != 0;
}

CExTexterParsing* CLQWidgetTexter::GetTextParsing()
{
    // The cast answers null when there is no owner control, as in this class by default, and when
    // the control is of another type.
    return dynamic_cast<CExTexterParsing*>(GetOwnerControl());
}
