#include "gui/widgets/fold/CLWFold.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"

// note [fold arrangement]
//   One pass per axis: the horizontal pass for the x folds, the vertical for the y folds.
//   1. Over the folds of the axis, the raw lengths of the closed ones are summed (in the
//      unit) and so are the lengths of their shown fold widgets; the content less the
//      latter leaves d.
//   2. The inner widget's full length: in pixels folded + d; in a fraction unit, with f the
//      folded fraction of the whole, d / (1 - f) rounded, or 0 once f reaches 1. The fold's
//      own seat records that length from the content start while the inner pass runs, and
//      gets its span back afterwards, so its parent sees the folded size. Across, the
//      inner widget keeps the full length of the other axis' last pass.
//   3. Every fold of the axis is placed after the earlier ones' shifts: at its start in
//      pixels plus their sum; it ends after its widget, or after its range when open with
//      the widget hidden. Its shift is the widget's length when open, the widget's length
//      less the range when closed. Fold widgets of the other axis span the whole content
//      on this one. Each shown fold widget is then placed and arranged in its place.
//
// note [fold bands]
//   The inner widget draws at its full length in bands: the y folds cut the content into
//   bands across, each ending at a fold's place; the next band starts after the fold
//   widget and sees the content moved by the fold's shift. Each band is cut along x by
//   the x folds the same way. Each piece draws with the clip narrowed to it and the origin
//   moved by the shifts so far. Clip, origin and rectangle are then put back and the shown
//   fold widgets draw in their places, in list order. Input runs the other way: a point
//   after a fold moves back by the shifts before it reaches the inner widget.

namespace {

// The folds of one axis, in list order.
std::vector<CLWFold::CFoldNode*> FoldsAlong(CWidgetSeatList& list, uint8_t axis)
{
    std::vector<CLWFold::CFoldNode*> folds;
    for (CWidgetSeatListNode* seat = list.GetFirstSeat(); seat != nullptr; seat = list.GetNext(seat)) {
        auto* fold = dynamic_cast<CLWFold::CFoldNode*>(seat);
        if (fold != nullptr && fold->GetAxis() == axis)
            folds.push_back(fold);
    }
    return folds;
}

uint8_t FoldAxisOf(int axis)
{
    return axis == 0 ? kFoldAlongX : kFoldAlongY;
}

int32_t& NearEdge(CGPRect& rect, int axis)
{
    return axis == 0 ? rect.left : rect.top;
}

int32_t& FarEdge(CGPRect& rect, int axis)
{
    return axis == 0 ? rect.right : rect.bottom;
}

} // namespace

CLWFold::CFoldNode::CFoldNode(CFoldNode& source, IGPWidget2* owner)
    : CWidgetSeatListNode(source, owner), m_axis(source.m_axis), m_markerHidden(source.m_markerHidden),
      m_start(source.m_start), m_length(source.m_length)
{
}

void CLWFold::CFoldNode::Move(int32_t value, bool)
{
    if (value == 0 || IsFoldOpen() == (value > 0))
        return;
    SetFoldOpen(value > 0);
    if (auto* fold = dynamic_cast<IGPWidgetImpl*>(GetOwner()))
        fold->RequestArrange();
}

IGPWidgetSeatImpl* CLWFold::CFoldNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CFoldNode(*this, owner);
}

IGPWidgetSeatImpl* CLWFold::CFoldNodeUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CFoldNodeUserPtr(*this, owner);
}

CLWFold::CLWFold(IGPWidgetImpl* inner, uint32_t initialCount) : CLQWidgetIncarnate(inner, initialCount) {}

CLWFold::CLWFold(CLWFold& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_folds(source.m_folds, this)
{
    CWidgetSeatListNode* sentinel = source.m_folds.GetSentinel();
    m_folds.GetSentinel()->SetCrossBytes(sentinel->GetCrossByte(false), sentinel->GetCrossByte(true));
}

CLWFold::~CLWFold()
{
    m_folds.RemoveAll(true);
}

IQXVObject* CLWFold::Clone(uint32_t)
{
    return new (std::nothrow) CLWFold(*this, 1);
}

IQXVObjectIterator* CLWFold::NewSeatIterator(uint32_t)
{
    CLQWidgetListIterator* iterator = m_folds.NewIterator(true);
    if (iterator != nullptr)
        iterator->SetDeep(true);
    return iterator;
}

void CLWFold::RemoveSeat(IGPWidgetSeatImpl* seat)
{
    RemoveFold(dynamic_cast<CFoldNode*>(seat));
}

CLWFold::CFoldNode* CLWFold::AddFold(uint8_t axis, uint32_t start, uint32_t length, IGPWidgetImpl* widget,
                                     bool userValue)
{
    CFoldNode* after = nullptr;
    for (CWidgetSeatListNode* node = m_folds.GetFirstSeat(); node != nullptr; node = m_folds.GetNext(node)) {
        auto* fold = dynamic_cast<CFoldNode*>(node);
        if (fold == nullptr || fold->GetAxis() != axis)
            continue;
        const uint64_t end = static_cast<uint64_t>(start) + length;
        const uint64_t foldEnd = static_cast<uint64_t>(fold->GetStart()) + fold->GetLength();
        if (end >= fold->GetStart() && foldEnd >= start)
            return nullptr;
        if (start < fold->GetStart())
            break;
        after = fold;
    }
    CFoldNode* node = userValue ? new (std::nothrow) CFoldNodeUserPtr(this, axis, start, length)
                                : new (std::nothrow) CFoldNode(this, axis, start, length);
    if (node == nullptr)
        return nullptr;
    CWidgetSeatListNode* before = after != nullptr ? after->Next() : m_folds.GetSentinel()->Next();
    if (!m_folds.Insert(node, before, widget)) {
        node->Release();
        return nullptr;
    }
    return node;
}

void CLWFold::RemoveFold(CFoldNode* node)
{
    if (m_folds.Remove(node))
        RequestArrange();
}

double CLWFold::PixelsOf(uint8_t unit, uint32_t value, double size)
{
    switch (unit) {
    case 0:
        return value;
    case 1:
        return value * 0.01 * size;
    case 2:
        return value * 0.001 * size;
    case 3:
        return value * 0.0001 * size;
    default:
        return value * size; // a factor of 1, whatever the unit's number
    }
}

int32_t CLWFold::MarkerLength(CFoldNode* fold, ArrangeContext* context, int axis)
{
    IGPWidgetImpl* widget = fold->GetWidget();
    if (widget == nullptr || fold->IsMarkerHidden())
        return 0;
    int32_t size[2] = {0, 0};
    widget->MeasureSize(context, &size[0], &size[1]);
    return std::max(0, size[axis]);
}

void CLWFold::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t innerSize[2] = {0, 0};
    CLQWidgetIncarnate::MeasureSize(context, &innerSize[0], &innerSize[1]);
    // Doubles: huge ranges and units must neither wrap nor overflow before the clamp.
    double size[2] = {static_cast<double>(innerSize[0]), static_cast<double>(innerSize[1])};
    const uint8_t unit = GetUnit();
    for (CWidgetSeatListNode* seat = m_folds.GetFirstSeat(); seat != nullptr; seat = m_folds.GetNext(seat)) {
        auto* fold = dynamic_cast<CFoldNode*>(seat);
        if (fold == nullptr)
            continue;
        const int axis = fold->GetAxis() == kFoldAlongX ? 0 : 1;
        const double marker = MarkerLength(fold, context, axis);
        const double change =
            fold->IsFoldOpen() ? marker : marker - PixelsOf(unit, fold->GetLength(), innerSize[axis]);
        size[axis] = std::max(0.0, size[axis] + change);
    }
    if (width != nullptr)
        *width = static_cast<int32_t>(std::min<double>(size[0], INT32_MAX));
    if (height != nullptr)
        *height = static_cast<int32_t>(std::min<double>(size[1], INT32_MAX));
}

void CLWFold::SetUnit(uint8_t unit)
{
    CWidgetSeatListNode* sentinel = m_folds.GetSentinel();
    sentinel->SetCrossBytes(unit, sentinel->GetCrossByte(true));
}

void CLWFold::SetOption(uint8_t option)
{
    CWidgetSeatListNode* sentinel = m_folds.GetSentinel();
    sentinel->SetCrossBytes(sentinel->GetCrossByte(false), option);
}

bool CLWFold::IsMarkerHidden(IGPWidgetSeatImpl* seat)
{
    auto* fold = dynamic_cast<CFoldNode*>(seat);
    return fold != nullptr && fold->IsMarkerHidden();
}

void CLWFold::SetMarkerHidden(IGPWidgetSeatImpl* seat, bool hidden)
{
    if (auto* fold = dynamic_cast<CFoldNode*>(seat))
        fold->SetMarkerHidden(hidden);
}

CLWFold::CFoldNode* CLWFold::GetFirstFold()
{
    return dynamic_cast<CFoldNode*>(m_folds.GetFirstSeat());
}

IGPWidgetImpl* CLWFold::TakeInnerWidget()
{
    RefPtr<IGPWidgetImpl> inner = InnerSlot();
    AttachChildWidget(InnerSlot(), nullptr, this);
    return inner.Leak();
}

void CLWFold::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ArrangeAxis(context, parent, 0);
}

void CLWFold::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ArrangeAxis(context, parent, 1);
}

// See note [fold arrangement].
void CLWFold::ArrangeAxis(ArrangeContext* context, ArrangeContext* parent, int axis)
{
    if (context == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const uint8_t unit = GetUnit();
    const std::vector<CFoldNode*> folds = FoldsAlong(m_folds, FoldAxisOf(axis));
    double folded = 0;
    int64_t markers = 0;
    for (CFoldNode* fold : folds) {
        if (!fold->IsFoldOpen())
            folded += fold->GetLength();
        markers += MarkerLength(fold, context, axis);
    }
    CGPRect& rect = context->rect;
    const int32_t start = NearEdge(rect, axis);
    const int32_t end = FarEdge(rect, axis);
    const double room = static_cast<double>(end) - start - static_cast<double>(markers);
    double full = 0;
    if (unit == 0) {
        full = folded + room;
    } else if (const double fraction = folded * PixelsOf(unit, 1, 1.0); fraction < 1) {
        full = room / (1 - fraction) + 0.5;
    }
    const int32_t length = std::max(0, ClampToCoord(full));
    m_innerLength[axis] = length;

    int32_t innerResult = 0;
    if (GetInnerWidget() != nullptr) {
        IGPWidgetSeatImpl* seat = GetSeat(false);
        IGPSeatRecorder* recorder = axis == 0 ? context->recorders.horizontal : context->recorders.vertical;
        int32_t span[2] = {0, 0};
        if (seat != nullptr && recorder != nullptr) {
            recorder->GetSpan(seat, &span[0], &span[1]);
            recorder->Place(seat, start, length);
        }
        // The other axis keeps the full length its own pass gave the inner widget.
        const int other = 1 - axis;
        const int32_t otherEnd = FarEdge(rect, other);
        if (m_innerLength[other] >= 0)
            FarEdge(rect, other) = AddCoord(NearEdge(rect, other), m_innerLength[other]);
        FarEdge(rect, axis) = AddCoord(start, length);
        if (axis == 0)
            CLQWidgetIncarnate::DoHorzArrange(context, parent);
        else
            CLQWidgetIncarnate::DoVertArrange(context, parent);
        innerResult = context->passResult[axis];
        FarEdge(rect, axis) = end;
        FarEdge(rect, other) = otherEnd;
        if (seat != nullptr && recorder != nullptr)
            recorder->Place(seat, span[0], ClampToCoord(static_cast<int64_t>(span[1]) - span[0]));
    }

    int64_t shifts = 0;
    for (CFoldNode* fold : folds) {
        const int32_t marker = MarkerLength(fold, context, axis);
        const double range = PixelsOf(unit, fold->GetLength(), length);
        const int32_t place =
            ClampToCoord(PixelsOf(unit, fold->GetStart(), length) + static_cast<double>(shifts));
        const bool open = fold->IsFoldOpen();
        const int32_t placeEnd =
            open && fold->IsMarkerHidden() ? ClampToCoord(place + range) : AddCoord(place, marker);
        const int32_t shift = open ? marker : ClampToCoord(marker - range);
        fold->SetPlacement(place, placeEnd, shift, marker);
        shifts += shift;
    }
    // The fold widgets in their places, those of the other axis across the whole content.
    const int32_t visible = ClampToCoord(static_cast<int64_t>(end) - start);
    for (const RefPtr<IGPWidgetSeatImpl>& seat : ShownFolds()) {
        auto* fold = static_cast<CFoldNode*>(seat.Get());
        CGPRect space(0, 0, 0, 0);
        if (fold->GetAxis() == FoldAxisOf(axis)) {
            NearEdge(space, axis) = fold->GetPlace();
            FarEdge(space, axis) = fold->GetPlaceEnd();
        } else {
            FarEdge(space, axis) = visible;
        }
        ArrangeSeatInGap(&space, fold, context, parent, static_cast<uint8_t>(axis));
    }
    context->passResult[axis] = innerResult;
}

CGPPoint CLWFold::UnfoldPoint(const CGPPoint& point)
{
    int32_t coordinate[2] = {point.x, point.y};
    for (int axis = 0; axis < 2; ++axis) {
        int64_t shifts = 0;
        int64_t unfolded = coordinate[axis];
        for (CFoldNode* fold : FoldsAlong(m_folds, FoldAxisOf(axis))) {
            if (coordinate[axis] < fold->GetPlace())
                break;
            if (coordinate[axis] < static_cast<int64_t>(fold->GetPlace()) + fold->GetMarkerSize()) {
                // On the fold widget: the fold's own start.
                unfolded = static_cast<int64_t>(fold->GetPlace()) - shifts;
                shifts = 0;
                break;
            }
            shifts += fold->GetShift();
        }
        coordinate[axis] = ClampToCoord(unfolded - shifts);
    }
    return CGPPoint(coordinate[0], coordinate[1]);
}

std::vector<RefPtr<IGPWidgetSeatImpl>> CLWFold::ShownFolds()
{
    std::vector<RefPtr<IGPWidgetSeatImpl>> shown;
    for (CWidgetSeatListNode* seat = m_folds.GetFirstSeat(); seat != nullptr; seat = m_folds.GetNext(seat)) {
        auto* fold = dynamic_cast<CFoldNode*>(seat);
        if (fold != nullptr && !fold->IsMarkerHidden() && fold->GetWidget() != nullptr)
            shown.emplace_back(fold);
    }
    return shown;
}

// See note [fold bands].
bool CLWFold::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    bool drew = GetInnerWidget() != nullptr && DrawBands(surface, context);
    for (const RefPtr<IGPWidgetSeatImpl>& seat : ShownFolds())
        drew = seat->Draw(surface, &context->clip, context, false) || drew;
    return drew;
}

bool CLWFold::DrawBands(IGPSurface* surface, WidgetDrawContext* context)
{
    const CGPRect clip = context->clip;
    const CGPPoint origin = context->origin;
    const CGPRect seatRect = context->seatRect;
    const std::vector<CFoldNode*> folds[2] = {FoldsAlong(m_folds, kFoldAlongX),
                                              FoldsAlong(m_folds, kFoldAlongY)};
    CGPRect inner = seatRect;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_innerLength[axis] >= 0)
            FarEdge(inner, axis) = AddCoord(NearEdge(inner, axis), m_innerLength[axis]);
    }
    bool drew = false;
    CGPRect piece;
    int64_t offset[2] = {0, 0};
    piece.top = seatRect.top;
    for (size_t row = 0; row <= folds[1].size(); ++row) {
        const bool lastRow = row == folds[1].size();
        piece.bottom = lastRow ? seatRect.bottom : AddCoord(seatRect.top, folds[1][row]->GetPlace());
        piece.left = seatRect.left;
        offset[0] = 0;
        for (size_t column = 0; piece.bottom > piece.top && column <= folds[0].size(); ++column) {
            const bool lastColumn = column == folds[0].size();
            piece.right = lastColumn ? seatRect.right : AddCoord(seatRect.left, folds[0][column]->GetPlace());
            if (piece.right > piece.left) {
                CGPRect band = piece;
                band.Offset(origin.x, origin.y);
                context->clip = clip;
                context->clip.Intersect(band);
                if (context->clip.right > context->clip.left && context->clip.bottom > context->clip.top) {
                    context->origin = CGPPoint(AddCoord(origin.x, offset[0]), AddCoord(origin.y, offset[1]));
                    context->seatRect = inner;
                    drew = CLQWidgetIncarnate::Draw(surface, context) || drew;
                }
            }
            if (!lastColumn) {
                offset[0] += folds[0][column]->GetShift();
                piece.left = AddCoord(AddCoord(seatRect.left, folds[0][column]->GetPlace()),
                                      folds[0][column]->GetMarkerSize());
            }
        }
        if (!lastRow) {
            offset[1] += folds[1][row]->GetShift();
            piece.top =
                AddCoord(AddCoord(seatRect.top, folds[1][row]->GetPlace()), folds[1][row]->GetMarkerSize());
        }
    }
    context->clip = clip;
    context->origin = origin;
    context->seatRect = seatRect;
    return drew;
}

CGPPoint CLWFold::InnerPoint(const CGPPoint& point, const CWidgetInputEvent& event)
{
    const CGPPoint local = UnfoldPoint(CGPPoint(AddCoord(point.x, -static_cast<int64_t>(event.origin.x)),
                                                AddCoord(point.y, -static_cast<int64_t>(event.origin.y))));
    return CGPPoint(AddCoord(local.x, event.origin.x), AddCoord(local.y, event.origin.y));
}

bool CLWFold::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    RefPtr<IGPWidgetImpl> protector(this);
    for (const RefPtr<IGPWidgetSeatImpl>& seat : ShownFolds()) {
        CWidgetInputEvent copy = *event;
        copy.currentWidget = this;
        if (!seat->HitTest(point, &copy, nullptr))
            continue;
        RefPtr<IGPWidgetImpl> widget(seat->GetWidgetInPlace());
        if (widget && widget->AcceptsInput(&copy) && widget->OnMouse(point, captureSlot, &copy))
            return true;
    }
    const CGPPoint inner = InnerPoint(*point, *event);
    return CLQWidgetIncarnate::OnMouse(&inner, captureSlot, event);
}

IGPWidgetImpl* CLWFold::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return CLQWidgetIncarnate::ChildAt(point, deep, event);
    for (const RefPtr<IGPWidgetSeatImpl>& seat : ShownFolds()) {
        if (seat->HitTest(point, event, nullptr))
            return FindDeepestChildAt(seat->GetWidgetInPlace(), point, deep, event);
    }
    const CGPPoint inner = InnerPoint(*point, *event);
    return CLQWidgetIncarnate::ChildAt(&inner, deep, event);
}
