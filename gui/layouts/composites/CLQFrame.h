#pragma once

#include <cstdint>

#include "GP/IGPWidgetDragger.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/layouts/behaviours/CLQDragger.h"

class CLKLayoutBox;
class CLWBorder;
class CLWBackground;
class CLWCover;

// The decorated frame of windows and panels: a dragger whose inner widget is a border
// (edges 3 and 3) around a background around a cover (mode 2) around a box of two areas,
// the caption and the body. Its own delegate makes a press on the border resize the
// frame's seat and a press on the caption move it. The area order (0-3, the box's
// rearrangement sides) puts the caption first for 0 and 1 and last for 2 and 3. Counted as
// the widget base; user-interface thread only.
class CLQFrame : public CLQDragger
{
public:
    // The delegate: style 3 on the border's band, 4 on the caption, else 0; the size type
    // is the border region under the point (9 off the border); the threshold 3 pixels for a
    // move, 1 for the others; no drag data and no other widget carried. Holds the frame without a reference:
    // the frame clears it before it goes.
    class CLQFrameDragger final : public CLQRefCountImpl<CLQFrameDragger, CLQObjectImpl<IGPWidgetDragger>>
    {
    public:
        explicit CLQFrameDragger(CLQFrame* frame) : m_frame(frame) {}

        void FillDragData(uint32_t, IBDDragData*, uint32_t* allowedEffects) override;
        int GetDragImage(IGPWindow*, IGPBitmap**, bool*) override { return 0; }
        uint8_t GetStyleForPress(const CGPRect* rect, const CGPPoint* point, const CGPPoint* origin) override;
        uint8_t GetSizeTypeAt(const CGPRect* rect, const CGPPoint* point, const CGPPoint* origin) override;
        // The frame moves its own seat alone.
        IGPWidgetImpl* const* GetDraggedWidgets(int32_t* count) override;
        int32_t GetWidgetAt(const CGPPoint*, IGPWidgetImpl** widget) override;
        uint8_t GetThreshold(uint8_t style) override { return style == kDragMove ? 3 : 1; }
        void OnDropped(uint32_t) override {}
        void OnCancelled(uint32_t) override {}
        void OnDragEnded(uint32_t) override {}

        void Forget() { m_frame = nullptr; }

    private:
        friend class CLQRefCountImpl<CLQFrameDragger, CLQObjectImpl<IGPWidgetDragger>>;
        ~CLQFrameDragger() = default;

        int m_count = 1;
        CLQFrame* m_frame; // not counted
    };

    explicit CLQFrame(uint32_t initialCount);

    // IQXVObject
    // A frame of the same area order whose areas hold copies of the caption and the body.
    IQXVObject* Clone(uint32_t word) override;

    // The chain, from outside in; null only when memory ran out.
    CLWBorder* GetBorder();
    CLWBackground* GetBackground();
    CLWCover* GetCover();
    CLKLayoutBox* GetAreaBox();

    IGPWidgetSeatImpl* GetCaptionSeat();
    IGPWidgetSeatImpl* GetBodySeat();
    IGPWidgetImpl* GetCaptionWidget();
    IGPWidgetImpl* GetBodyWidget();
    // The area's seat takes the widget; a null widget changes nothing.
    void SetCaptionWidget(IGPWidgetImpl* widget);
    void SetBodyWidget(IGPWidgetImpl* widget);

    // A value outside 0-3, or the present one, changes nothing; otherwise the box
    // rearranges its first and last seat from the old to the new order.
    void SetAreaOrder(uint8_t order);
    uint8_t GetAreaOrder() const { return m_areaOrder; }

protected:
    ~CLQFrame() override;

private:
    bool CaptionIsFirst() const { return m_areaOrder < 2; }

    RefPtr<CLQFrameDragger> m_dragger;
    uint8_t m_areaOrder = 1;
};
