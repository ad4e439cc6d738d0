#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/widgets/core/CLQWidgetRect.h"

class IGPLayouterSlider;
struct SliderLayouterParams;

// Part indexes of a slider's track.
inline constexpr int32_t kSliderBefore = 0;
inline constexpr int32_t kSliderThumb = 1;
inline constexpr int32_t kSliderAfter = 2;
// The part state of a disabled part: its thumb does not drag.
inline constexpr uint8_t kSliderPartDisabled = 3;

// The moving part of sliders: a track of three seats along one axis (before the thumb, the
// thumb, after it). The thumb position is kept in pixels (pos, 0..trackLen) and on a scale
// (scalePos of scale units); see note [slider track] in CLMMoveSlider.cpp for how the two
// follow each other when the track length changes. Every change the user makes goes through
// the position hook OnPosChanged, which subclasses override. The three seats and the layouter
// are the slider's own. User-interface thread only.
class CLMMoveSlider : public CLQWidgetRect
{
public:
    // A part of the track: a mouser whose clicks and drags move the slider's thumb. The
    // public control puts the part's picture in as its inner widget.
    class CSliderPart final : public CLQMouser
    {
    public:
        CSliderPart(CLMMoveSlider* slider, uint8_t index);

        IQXVObject* Clone(uint32_t) override { return nullptr; }
        bool OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point) override;
        void OnDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                        const CGPPoint& start, CMouserTrackInfo* record) override;
        bool OnDragEnd(IGPWindow* window, const CGPPoint& last, const CGPPoint& end, const CGPPoint& start,
                       CMouserTrackInfo* record) override;
        uint8_t GetIndex() const { return m_index; }
        // The slider forgets its parts before it goes.
        void Forget() { m_slider = nullptr; }

    private:
        ~CSliderPart() override = default;

        CLMMoveSlider* m_slider; // the owner of the part's seat; not counted
        uint8_t m_index;
    };

    // direction: 0 horizontal, 1 vertical, 2 the parent's. thumbInset is taken off the
    // thumb's measured length.
    CLMMoveSlider(uint8_t direction, int8_t thumbInset);

    // IGPWidget2
    IQXVObjectIterator* NewChildIterator(uint32_t) override;

    // IGPWidgetImpl
    uint8_t GetOwnDirection() override { return m_direction; }
    IQXVObjectIterator* NewSeatIterator(uint32_t) override;
    bool IsContainer() override { return true; }
    // Seats 0, 1, 2 in that order; the first hit, descended into when asked.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The seats in order 0, 1, 2, with the clip widened by the overhangs along the direction.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    void SetScale(int16_t scale);
    void SetScalePos(int16_t scalePos);
    void SetPageSize(int16_t pageSize) { m_pageSize = pageSize; }
    // The own direction byte; nothing else changes (no arrangement is asked).
    void SetDirection(uint8_t direction) { m_direction = direction; }
    void SetOverhang(int8_t start, int8_t end);
    int8_t GetOverhang(bool atEnd) const { return atEnd ? m_overhangEnd : m_overhangStart; }
    int16_t GetScale() const { return m_scale; }
    int16_t GetScalePos() const { return m_scalePos; }
    int16_t GetPageSize() const { return m_pageSize; }
    int32_t GetPos() const { return m_pos; }
    int32_t GetTrackLength() const { return m_trackLen; }
    // The content length along the direction at the last arrangement.
    int32_t GetAvailableLength() const { return m_available; }
    // The page length in pixels found by the last arrangement.
    int32_t GetPageLength() const { return m_pageLength; }
    // Null above 2.
    IGPWidgetSeatImpl* GetPartSeat(int32_t index);
    IGPWidgetImpl* GetPartWidget(int32_t index);
    // Ignored above 2.
    void SetPartWidget(int32_t index, IGPWidgetImpl* widget);
    // The state of a part (kSliderPartDisabled: a thumb that does not drag); 0 above 2.
    uint8_t GetPartState(int32_t index) const;
    void SetPartState(int32_t index, uint8_t state);
    // Made (and owned) on first use; null only when memory runs out.
    IGPLayouterSlider* GetLayouter();
    // Replaces the layouter (an owned one is deleted; the new one is borrowed and outlives
    // the slider) and asks for arrangement. Null makes a default one on next use.
    void SetLayouter(IGPLayouterSlider* layouter);

    // Clamps p to the track; answers whether the thumb moved. See note [slider track].
    bool SetPos(int32_t pixels, bool notify);
    // The thumb seat's measured length along the direction, 8 when below 1. *changed may
    // be set by subclasses whose thumb length had to be worked out first.
    virtual int32_t GetThumbLength(bool* changed);
    // point: in the same window coordinates as the event's origin, the slider's corner.
    virtual void MoveToPoint(const CWidgetInputEvent* event, const CGPPoint* point);
    virtual void MoveToPointAfter(const CWidgetInputEvent* event, const CGPPoint* point)
    {
        MoveToPoint(event, point);
    }
    // Answers kSliderPartDisabled without moving for a disabled thumb, else 0.
    uint8_t DragThumb(const CGPPoint* start, const CGPPoint* current);
    // pos plus the step amount, notifying; true.
    bool Step(int32_t amount);
    // The position hook: (old pos, new pos, at the end of the track, by the user).
    virtual void OnPosChanged(int32_t, int32_t, bool, bool) {}

protected:
    ~CLMMoveSlider() override;

    uint8_t Axis();

private:
    int32_t ArrangePass(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent,
                        uint8_t axis);
    // Steps 1-4 of note [slider track] for a content length along the direction.
    void ComputeTrack(int32_t available);
    SliderLayouterParams MakeParams(int32_t thumbLength) const;
    int32_t MeasureThumb(ArrangeContext* context);

    uint8_t m_direction;
    int8_t m_overhangStart = 0;
    int8_t m_overhangEnd = 0;
    uint8_t m_scaleDirty = 0;
    int8_t m_thumbInset;
    int16_t m_scale = 100;
    int16_t m_scalePos = 0;
    int16_t m_pageSize = 0;
    int32_t m_pos = 0;
    int32_t m_trackLen = 0;
    int32_t m_pageLength = 0;
    int32_t m_available = 0;
    float m_ratio = 0.0f;
    uint8_t m_partStates[3] = {0, 0, 0};
    IGPLayouterSlider* m_layouter = nullptr; // owned while m_ownsLayouter
    bool m_ownsLayouter = true;
    // Before the thumb, the thumb, after it; each holds the seat's one reference.
    RefPtr<IGPWidgetSeatImpl> m_seats[3];
    // The same seats, borrowed, for the array iterators.
    IGPWidgetSeatImpl* m_seatList[3] = {nullptr, nullptr, nullptr};
    // The parts made for the seats; held by their seats.
    CSliderPart* m_parts[3] = {nullptr, nullptr, nullptr};
};
