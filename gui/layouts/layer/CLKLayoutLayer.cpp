#include "gui/layouts/layer/CLKLayoutLayer.h"

#include <new>

#include "GP/IGPLayouterLayer.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/object/IteratorGuard.h"
#include "gui/layouts/layer/CWidgetSeatLayerNodeUserPtr.h"
#include "gui/layouts/lists/LayouterSlot.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/layouters/CLQLayerLayouterDefault.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/requests/CWidgetRequest.h"

// note [layers]
// The first seat of the list is the bottom layer, the last the top. Bringing the bottom
// layer to the top moves the first seat in front of the sentinel; sending the top layer
// to the bottom moves the last seat in front of the first. Walks of children and seats
// default to the top layer first, as input does.
//
// note [layer keys]
// A key is offered to the children from the top layer down; the first that takes it ends
// the call. Otherwise, while rolling is enabled: with a horizontal roll axis Left brings
// the bottom layer to the top and Right sends the top layer to the bottom, Up and Down
// are taken without effect; with a vertical axis Up and Down do the same and Left and
// Right are swallowed. Every other key, and every key while rolling is disabled, is not
// taken.
//
// note [layer rolling]
// Roll input adds its movement along the roll axis to the roll offset, kept within the
// layer's measured span either way (FlipDragState). Without finish the top layer follows
// the offset (a deferred redraw when the follow bit is set) and nothing moves. With finish
// the offset is taken and reset: beyond half the span backwards the bottom layer comes to
// the top, beyond half forwards the top layer goes to the bottom; exactly half moves
// nothing.
//
// note [layer drawing]
// Inside the content rectangle, from the bottom layer (the second one while the bottom is
// hidden) up to the one under the top, each seat draws; the top layer draws last through
// the roll state, shifted by the roll offset with the layer it uncovers beside it (the
// bottom layer backwards, the one under the top forwards).

namespace {

CLQWidgetListIterator* NewLayerWalk(CWidgetSeatList& seats, uint32_t flag, bool answerSeats)
{
    CLQWidgetListIterator* iterator = seats.NewIterator(flag != 0);
    if (iterator != nullptr)
        iterator->SetSeats(answerSeats);
    return iterator;
}

} // namespace

CLKLayoutLayer::CLKLayoutLayer(bool hidesBottom, uint32_t initialCount) : CLQWidgetList(initialCount)
{
    SetOption(kLayerHidesBottom, hidesBottom);
}

CLKLayoutLayer::CLKLayoutLayer(CLKLayoutLayer& source, uint32_t initialCount)
    : CLQWidgetList(source, initialCount), m_roll(source.m_roll)
{
    CopyLayouterSlot(*this, source, m_layouter, source.m_layouter);
}

CLKLayoutLayer::~CLKLayoutLayer()
{
    SetLayouter(nullptr);
}

IQXVObject* CLKLayoutLayer::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutLayer(*this, 1);
}

IGPLayouterLayer* CLKLayoutLayer::GetLayouter()
{
    return EnsureLayouter<CLQLayerLayouterDefault>(*this, m_layouter);
}

void CLKLayoutLayer::SetLayouter(IGPLayouterLayer* layouter)
{
    ReplaceLayouter(*this, m_layouter, layouter);
}

IGPWidgetSeatImpl* CLKLayoutLayer::NewSeat(bool userPointer)
{
    if (userPointer)
        return new (std::nothrow) CWidgetSeatLayerNodeUserPtr(this, 1);
    return new (std::nothrow) CWidgetSeatLayerNode(this, 1);
}

IQXVObjectIterator* CLKLayoutLayer::NewChildIterator(uint32_t flag)
{
    return NewLayerWalk(SeatList(), flag, false);
}

IQXVObjectIterator* CLKLayoutLayer::NewSeatIterator(uint32_t flag)
{
    return NewLayerWalk(SeatList(), flag, true);
}

CWidgetSeatListNode* CLKLayoutLayer::TopNode()
{
    return ChildFrom(SeatList().GetSentinel()->Prev(), false);
}

void CLKLayoutLayer::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (code == kRequestRedraw && request != nullptr && request->lastSeat != nullptr &&
        request->lastSeat != TopNode()) {
        // What shows of a lower layer depends on every layer above it.
        request->target = this;
        request->seat = nullptr;
        request->resetRect = 1;
    }
    CLQWidgetList::BubbleRequest(code, request);
}

void CLKLayoutLayer::BottomToTop()
{
    CWidgetSeatListNode* bottom = FirstChildNode();
    if (bottom != nullptr && SeatList().MoveBefore(bottom, SeatList().GetSentinel()))
        RedrawLater();
}

void CLKLayoutLayer::TopToBottom()
{
    CWidgetSeatListNode* top = TopNode();
    CWidgetSeatListNode* bottom = FirstChildNode();
    if (top != nullptr && top != bottom && SeatList().MoveBefore(top, bottom))
        RedrawLater();
}

// See note [layer keys].
bool CLKLayoutLayer::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (FindChildWhere(this, [&](IGPWidgetImpl* child) {
            return child->OfferKey(code, flags, extra, record);
        }) != nullptr)
        return true;
    if ((m_roll.GetFlags() & kFlipDragEnabled) == 0)
        return false;
    const bool horizontal = (m_roll.GetFlags() & kFlipDragHorizontal) != 0;
    const uint32_t back = horizontal ? kLayerKeyLeft : kLayerKeyUp;
    const uint32_t forward = horizontal ? kLayerKeyRight : kLayerKeyDown;
    if (code == back) {
        BottomToTop();
        return true;
    }
    if (code == forward) {
        TopToBottom();
        return true;
    }
    return code == kLayerKeyLeft || code == kLayerKeyUp || code == kLayerKeyRight || code == kLayerKeyDown;
}

bool CLKLayoutLayer::OnChar(const char* text, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    return FindChildWhere(this, [&](IGPWidgetImpl* child) { return child->OfferChar(text, record); }) !=
           nullptr;
}

// See note [layer rolling].
bool CLKLayoutLayer::Roll(int32_t dx, int32_t dy, bool finish)
{
    if ((m_roll.GetFlags() & kFlipDragEnabled) == 0)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    ArrangeContext context;
    const int step = m_roll.Accumulate(this, &context, dx, dy, finish);
    if (!finish) {
        if ((m_roll.GetFlags() & kFlipDragMovesDrawing) != 0)
            RedrawLater();
        return false;
    }
    if (step < 0)
        BottomToTop();
    else if (step > 0)
        TopToBottom();
    return step != 0;
}

void CLKLayoutLayer::SetStateIndex(int32_t index)
{
    const int32_t count = GetSeatCount();
    if (count > 0)
        SetOption(kLayerShowsBottom, index % count != 0);
}

void CLKLayoutLayer::BringToTopById(uint32_t id, bool* found)
{
    if (id == 0)
        return;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        IGPWidgetImpl* widget = node->GetWidget();
        if (widget == nullptr || widget->GetId() != id)
            continue;
        RefPtr<IGPWidgetImpl> protector(this);
        (void)SeatList().MoveBefore(node, SeatList().GetSentinel());
        RedrawLater();
        if (found != nullptr)
            *found = true;
        return;
    }
}

IGPWidgetImpl* CLKLayoutLayer::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return nullptr;
    IteratorGuard seats(NewSeatIterator(0));
    return seats ? HitTestChildSeats(seats.Get(), point, deep, event) : nullptr;
}

bool CLKLayoutLayer::RouteMouseToChildren(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                          CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    CWidgetSeatListNode* sentinel = SeatList().GetSentinel();
    for (CWidgetSeatListNode* node = ChildFrom(sentinel->Prev(), false); node != nullptr;
         node = ChildFrom(node->Prev(), false)) {
        RefPtr<IGPWidgetSeatImpl> seat(node);
        CWidgetInputEvent copy = *event;
        if (!node->HitTest(point, &copy, nullptr))
            continue;
        const bool taken = GiveMouseTo(node->GetWidgetInPlace(), point, captureSlot, &copy);
        event->resultWidget = copy.resultWidget;
        event->resultSeat = copy.resultSeat;
        event->resultThird = copy.resultThird;
        event->hitSeat = copy.hitSeat;
        if (taken)
            return true;
    }
    return false;
}

CGPRect CLKLayoutLayer::LessEdge(const CGPRect& content)
{
    uint8_t edge[4];
    GetOuterEdge(edge);
    return CGPRect(AddCoord(content.left, edge[0]), AddCoord(content.top, edge[1]),
                   AddCoord(content.right, -int64_t{edge[2]}), AddCoord(content.bottom, -int64_t{edge[3]}));
}

bool CLKLayoutLayer::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    IGPLayouterLayer* layouter = GetLayouter();
    if (layouter == nullptr || width == nullptr || height == nullptr)
        return true;
    layouter->Measure(this, context, width, height, nullptr);
    uint8_t edge[4];
    GetOuterEdge(edge);
    *width = AddCoord(*width, int64_t{edge[0]} + edge[2]);
    *height = AddCoord(*height, int64_t{edge[1]} + edge[3]);
    return true;
}

int32_t CLKLayoutLayer::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterLayer* layouter = GetLayouter();
    if (content == nullptr || layouter == nullptr)
        return 0;
    const CGPRect inner = LessEdge(*content);
    return layouter->ArrangeHorz(this, &inner, context, parent);
}

int32_t CLKLayoutLayer::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterLayer* layouter = GetLayouter();
    if (content == nullptr || layouter == nullptr)
        return 0;
    const CGPRect inner = LessEdge(*content);
    return layouter->ArrangeVert(this, &inner, context, parent);
}

// See note [layer drawing].
bool CLKLayoutLayer::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    CWidgetSeatListNode* bottom = FirstChildNode();
    if (bottom == nullptr || SkipChildrenOnce(context))
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPRect savedClip = context->clip;
    const CGPRect savedRect = context->rect;
    const WidgetStateRecord savedState = context->state;
    CGPRect previousClip;
    ClipToContent(&previousClip, &context->clip, &context->rect, rect);
    CWidgetSeatListNode* top = TopNode();
    CWidgetSeatListNode* first = IsBottomShown() ? bottom : NextChildNode(bottom);
    for (CWidgetSeatListNode* node = first; node != nullptr && node != top; node = NextChildNode(node)) {
        RefPtr<IGPWidgetSeatImpl> keep(node);
        (void)node->Draw(surface, &context->clip, context, false);
        context->state = savedState;
    }
    CWidgetSeatListNode* under = top != bottom ? ChildFrom(top->Prev(), false) : nullptr;
    const CGPRect content = context->rect;
    m_roll.Draw(surface, &content, context, top, under, bottom);
    context->state = savedState;
    context->clip = savedClip;
    context->rect = savedRect;
    return true;
}

IQXVObject* CLKLayoutLayerOutside::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutLayerOutside(*this, 1);
}

CLKLayoutLayerOutside::CLKLayoutLayerOutside(CLKLayoutLayerOutside& source, uint32_t initialCount)
    : CLKLayoutLayer(source, initialCount), m_edge{source.m_edge[0], source.m_edge[1], source.m_edge[2],
                                                   source.m_edge[3]}
{
}

void CLKLayoutLayerOutside::SetOuterEdge(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom)
{
    m_edge[0] = left;
    m_edge[1] = top;
    m_edge[2] = right;
    m_edge[3] = bottom;
}

void CLKLayoutLayerOutside::GetOuterEdge(uint8_t edge[4])
{
    for (int index = 0; index < 4; ++index)
        edge[index] = m_edge[index];
}
