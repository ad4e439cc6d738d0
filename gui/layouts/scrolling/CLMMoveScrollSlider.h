#pragma once

#include <cstdint>

#include "gui/layouts/scrolling/CLMMoveSlider.h"
#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

// The track and thumb of a scroll bar: it sizes its thumb from the largest range of its
// scrollers and maps thumb pixels to scroll pixels (see note [scroll thumb] in
// CLMMoveScrollSlider.cpp). Its controller part keeps one list for both axes; only changes
// of the slider's own axis count. User-interface thread only.
class CLMMoveScrollSlider final : public CLMMoveSlider, public IGPScrollControllerImpl
{
public:
    explicit CLMMoveScrollSlider(uint8_t direction);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // CLMMoveSlider
    int32_t GetThumbLength(bool* changed) override;
    void MoveToPoint(const CWidgetInputEvent* event, const CGPPoint* point) override;
    void MoveToPointAfter(const CWidgetInputEvent* event, const CGPPoint* point) override;
    void OnPosChanged(int32_t oldPos, int32_t newPos, bool atEnd, bool byUser) override;

    // IGPScrollController
    void OnRangeChanged(IGPScroller* scroller, ArrangeContext* context, int32_t axis, int32_t oldRange,
                        int32_t newRange) override;
    void OnPositionChanged(IGPScroller* scroller, int32_t axis, float oldPosition, float newPosition,
                           bool isSender) override;
    void SyncPosition(const void* sender, int32_t axis, float position, int32_t range) override;
    void CountForAxis(int32_t axis, int32_t* count) override;
    void OnScrollersChanged(bool horizontal) override;

    // See note [scroll thumb]; answers the slider's length along its direction.
    int32_t ComputeThumb(int32_t range);
    // With auto-disable: 0 while the scrollers can scroll, 2 (disabled) otherwise; without
    // it the state given.
    uint8_t OverrideState(uint8_t state);
    void SetAutoDisable(bool on) { m_autoDisable = on ? 1 : 0; }
    bool IsAutoDisable() const { return m_autoDisable != 0; }
    void SetPageBack(uint8_t mode, int16_t step);
    void SetPageForward(uint8_t mode, int16_t step);
    float GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    int32_t GetThumbExtra() const { return m_thumbExtra; }
    int32_t GetRange() const { return m_range; }
    // Bit 6 of the option word, a flag of the slider's own; the setter answers the word.
    bool GetLayoutOption() const { return HasOption(kSliderLayoutOption); }
    uint16_t SetLayoutOption(bool on)
    {
        SetOption(kSliderLayoutOption, on);
        return GetOptions();
    }

private:
    // The thumb stands where the furthest scroller stands.
    void Follow() override;
    static constexpr uint16_t kSliderLayoutOption = 0x0040;

    ~CLMMoveScrollSlider() override = default;

    // The scrollable flag follows the range; answers 1 when it changed (and then scrolls to
    // 0 at an empty range).
    int32_t FollowRange(int32_t range);
    int32_t Along();

    uint8_t m_pageBackMode = 0;
    uint8_t m_pageForwardMode = 0;
    uint8_t m_autoDisable = 0;
    float m_pixelsPerUnit = 1.0f;
    int32_t m_range = 0;
    int32_t m_thumbExtra = -1;
    int16_t m_pageBackStep = 0;
    int16_t m_pageForwardStep = 0;
};
