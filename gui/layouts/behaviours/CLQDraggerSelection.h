#pragma once

#include <cstdint>

#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/widgets/choosers/CSeatSelectionImpl.h"

// The dragger of selected seats (default style 5): it records the rectangles of the seats
// its chooser selected while its inner widget draws, draws sizing handles around each, and
// resizes the seat whose handle a press takes. See note [selection dragger] in the .cpp.
class CLQDraggerSelection : public CLQDragger
{
public:
    CLQDraggerSelection(IGPWidgetImpl* inner, uint32_t initialCount)
        : CLQDragger(inner, kDragSelectionResize, initialCount)
    {
    }

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;

    // CLQDragger
    uint8_t GetSizeTypeAt(const CGPPoint* point, CWidgetInputEvent* event) override;
    void ChooseStyle(const CGPRect* rect, const CGPPoint* point, CMouserTrackInfo* record) override;
    void ComputeSelectionRect(uint8_t sizeType, const CGPPoint& point, CGPRect* rect,
                              CMouserTrackInfo* record) override;
    bool ApplySelectionResize(uint8_t sizeType, const CGPPoint& point, bool final,
                              CMouserTrackInfo* record) override;

    // The rectangles recorded in the last draw, in window coordinates, by seat.
    CSeatSelectionImpl& GetSelection() { return m_selection; }

protected:
    CLQDraggerSelection(CLQDraggerSelection& source, uint32_t initialCount) : CLQDragger(source, initialCount)
    {
    }
    ~CLQDraggerSelection() override = default;

private:
    // The selected seat whose recorded rectangle, grown by the handles, holds the point;
    // null without one.
    IGPWidgetSeatImpl* SelectedSeatAt(const CGPPoint& point, CGPRect* rect);
    // The seat of the inner widget's child under the point, null for none.
    IGPWidgetSeatImpl* PressedSeat(const CGPPoint& point, CWidgetInputEvent* event);

    CSeatSelectionImpl m_selection;
};
