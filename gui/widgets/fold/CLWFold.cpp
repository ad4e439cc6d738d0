#include "gui/widgets/fold/CLWFold.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"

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
        return value * static_cast<double>(unit) * size;
    }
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
        double marker = 0;
        if (IGPWidgetImpl* widget = fold->GetWidget(); widget != nullptr && !fold->IsMarkerHidden()) {
            int32_t markerSize[2] = {0, 0};
            widget->MeasureSize(context, &markerSize[0], &markerSize[1]);
            marker = markerSize[axis];
        }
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
