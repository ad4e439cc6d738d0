#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/TextLayoutRecord.h"

// The layouter of text widgets: the rich-text engine itself (Engine, its base), told when to
// lay the text out for the widget's width and which embedded widgets to place. The engine
// offers, besides its constructors:
//   void MeasureLayout(const TextLayoutRequest&, int32_t* width, int32_t* height)
//   void LayoutInto(const TextLayoutRequest&, int32_t width, int32_t height)
//   void RefreshState(bool relayout)
//   bool IsFrozen()
//   IGPWidgetSeatImpl* GetFirstSeat(), GetNextSeat(IGPWidgetSeatImpl*): its embedded seats
//   bool IsSeatOfContext(IGPWidgetSeatImpl*, ArrangeContext*)
// The text layout itself (line breaking, measuring, drawing) is the engine's.
template <typename Engine> class CLQTextLayouterDefault : public Engine
{
public:
    using Engine::Engine;

    // Lays the text out for the length the widget offers, then refreshes the engine's state.
    void Measure(IGPWidgetImpl*, TextLayoutRecord* record, int32_t* width, int32_t* height)
    {
        if (record == nullptr)
            return;
        TextLayoutRequest request = RequestFor(*record, record->offeredLength, nullptr);
        this->MeasureLayout(request, width, height);
        this->RefreshState(false);
    }

    // Answers the width. A new non-zero width lays the text out again, with no height limit,
    // unless the layouter is frozen, an inherited adjuster (a page cursor) is arranging or
    // there is no text; the record's re-layout flag is set during the work.
    int32_t ArrangeHorz(IGPWidgetImpl*, const CGPRect* rect, TextLayoutRecord* record,
                        ArrangeContext* context)
    {
        if (rect == nullptr)
            return 0;
        const int32_t width = rect->Width();
        if (width == 0 || record == nullptr || this->IsFrozen() ||
            (context != nullptr && context->inheritedAdjuster != nullptr) || record->text == nullptr ||
            width == record->laidOutWidth)
            return width;
        record->relayout = true;
        TextLayoutRequest request = RequestFor(*record, width, context);
        int32_t measuredWidth = 0;
        int32_t measuredHeight = 0;
        this->MeasureLayout(request, &measuredWidth, &measuredHeight);
        record->laidOutWidth = width;
        this->RefreshState(true);
        record->relayout = false;
        return width;
    }

    // Lays the text into the rectangle, then runs both passes of every embedded seat of this
    // arrangement in it. Answers 0.
    int32_t ArrangeVert(IGPWidgetImpl*, const CGPRect* rect, TextLayoutRecord* record,
                        ArrangeContext* context, ArrangeContext* pass)
    {
        if (rect == nullptr)
            return 0;
        if (record != nullptr && record->text != nullptr && !rect->IsEmpty()) {
            TextLayoutRequest request = RequestFor(*record, rect->Width(), context);
            request.heightLimit = rect->Height();
            this->LayoutInto(request, rect->Width(), rect->Height());
        }
        for (IGPWidgetSeatImpl* seat = this->GetFirstSeat(); seat != nullptr;
             seat = this->GetNextSeat(seat)) {
            if (!this->IsSeatOfContext(seat, context))
                continue;
            ArrangeSeatAt(seat, *rect, context, pass);
            ArrangeSeatAtVert(seat, *rect, context, pass);
        }
        return 0;
    }

private:
    static TextLayoutRequest RequestFor(const TextLayoutRecord& record, int32_t width, ArrangeContext* frame)
    {
        TextLayoutRequest request;
        request.font = record.font;
        request.color = record.color;
        request.availableWidth = width;
        request.frame = frame;
        return request;
    }
};
