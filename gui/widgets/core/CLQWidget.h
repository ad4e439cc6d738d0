#pragma once

#include <cstdint>

#include "gui/widgets/core/IGPWidgetImpl.h"

struct KeptArrangement;

// Bits of a laid-out widget's option word.
inline constexpr uint16_t kWidgetVisibility = 0x0003; // 0 hidden, 3 default
inline constexpr uint16_t kWidgetOption2 = 0x0004;    // the content option of draw mode 3
inline constexpr uint16_t kWidgetOwnsLayouter = 0x0008;
inline constexpr uint16_t kWidgetHoverLevel = 0x0030; // 1 redraw, 2 re-arrange on hover
inline constexpr uint16_t kWidgetAutoSize = 0x0200;   // measures itself in the horizontal pass
inline constexpr uint16_t kWidgetSizeCached = 0x0400; // the adjuster's measure is cached
inline constexpr uint16_t kWidgetOption11 = 0x0800;
inline constexpr uint16_t kWidgetOption12 = 0x1000; // copied into the context at each pass
inline constexpr uint16_t kWidgetOption13 = 0x2000; // protected from alpha blending

// The settings every laid-out widget has on top of the widget base: a visibility mode, the
// least visible part per axis, margins, a cached measured size and a word of options.
// Counted as the base; user-interface thread only.
class CLQWidget : public IGPWidgetImpl
{
public:
    // IGPWidget2: request 15 drops the cached size before the base step; requests 8 and 15
    // forget the kept arrangement.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // IGPWidgetImpl
    // Axis 1 horizontal, 0 vertical. Values below -1 give 0, above 100 give 100, -1 takes
    // the parent's (255).
    uint8_t GetVisiblePercent(uint8_t axis) override { return m_visiblePercent[axis == 1 ? 0 : 1]; }
    void SetVisiblePercent(uint8_t axis, int32_t percent) override;
    uint8_t GetVisibility() override { return m_options & kWidgetVisibility; }
    // A value with bit 7 set gives 0, one above 3 gives 3.
    void SetVisibility(uint8_t visibility) override;
    bool GetOption2() override { return HasOption(kWidgetOption2); }
    void SetOption2(bool on) override { SetOption(kWidgetOption2, on); }
    bool GetOption11() override { return HasOption(kWidgetOption11); }
    void SetOption11(bool on) override { SetOption(kWidgetOption11, on); }
    bool GetOption12() override { return HasOption(kWidgetOption12); }
    void SetOption12(bool on) override { SetOption(kWidgetOption12, on); }
    bool GetOption13() override { return HasOption(kWidgetOption13); }
    void SetOption13(bool on) override { SetOption(kWidgetOption13, on); }
    bool IsSizeCached() override { return HasOption(kWidgetSizeCached); }
    void SetSizeCached(bool on) override { SetOption(kWidgetSizeCached, on); }
    // Clears the size-cached option and forgets the cached size and the kept arrangement.
    void DropSizeCache(bool) override;
    void GetCachedSize(int32_t* width, int32_t* height, bool) override;
    void SetCachedSize(int32_t width, int32_t height, bool) override;
    // Forgets the cached size when d is 0; layouts that hold seats pass the values on.
    void ResetSeatSizes(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) override;
    // Both shrink the rectangle by the four margins.
    void ApplyMargins(CGPRect* rect) override;
    void ApplyMarginsForChildren(CGPRect* rect) override { ApplyMargins(rect); }
    void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) override;

    // The arrangement ArrangeWidget kept for the widget (see note [kept arrangement] in
    // ArrangeWidget.cpp): null when none is kept or something marked the widget changed since.
    const KeptArrangement* GetKeptArrangement() const;
    void KeepArrangement(const KeptArrangement& arrangement);
    // Marks the widget changed: its next ArrangeWidget runs its passes. Every change to what
    // the widget's arrangement reads that comes with no arrangement request calls it.
    void ForgetKeptArrangement();

    bool OwnsLayouter() { return HasOption(kWidgetOwnsLayouter); }
    void SetOwnsLayouter(bool owns) { SetOption(kWidgetOwnsLayouter, owns); }
    bool IsAutoSize() { return HasOption(kWidgetAutoSize); }
    void SetAutoSize(bool on) { SetOption(kWidgetAutoSize, on); }
    // 0 none, 1 redrawn, 2 re-arranged when the pointer enters or leaves; written by the
    // vertical pass.
    uint8_t GetHoverLevel() const { return static_cast<uint8_t>((m_options & kWidgetHoverLevel) >> 4); }
    void SetHoverLevel(uint8_t level);
    uint16_t GetOptions() const { return m_options; }
    // Left, top, right, bottom.
    void GetMargins(int8_t margins[4]) const;

protected:
    explicit CLQWidget(uint32_t initialCount);
    // Percents, options and margins of the source; the size is measured again.
    CLQWidget(CLQWidget& source, uint32_t initialCount);
    ~CLQWidget() override;

    bool HasOption(uint16_t bit) const { return (m_options & bit) != 0; }
    void SetOption(uint16_t bit, bool on);
    int32_t CachedWidth() const { return m_cached[0]; }
    int32_t CachedHeight() const { return m_cached[1]; }

private:
    uint8_t m_visiblePercent[2] = {255, 255}; // horizontal, vertical; 255 = the parent's
    uint16_t m_options = 3;
    int8_t m_margins[4] = {0, 0, 0, 0}; // left, top, right, bottom
    int32_t m_cached[2] = {-1, -1};     // (-1, -1): not measured
    // The registry keeps the widget's last ArrangeWidget; its own bit rather than an option:
    // subclasses give every free option bit a meaning of their own.
    bool m_arrangementKept = false;
};
