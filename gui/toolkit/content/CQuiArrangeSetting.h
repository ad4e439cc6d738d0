#pragma once

#include <cstdint>

#include "QUI/IQuiArrangeSetting.h"
#include "common/object/RefPtr.h"

class IGPWidgetImpl;

// One axis of an arrangement setting. In mode 15 the widget (counted) stands for the value;
// it is set only through SetRelativeTo.
struct QuiArrangeAxis
{
    // The widget of mode 15, however held; null without one. One held without a reference
    // that no longer contains the owner (taken out of it, and maybe gone) answers the owner.
    IGPWidgetImpl* HeldWidget() const;

    uint8_t alignment = 2;
    uint8_t mode = 7;
    uint8_t relativeFlag = 0;
    int32_t minimum = 0;
    int32_t maximum = 2147483647;
    int32_t value = 0;
    RefPtr<IGPWidgetImpl> widget;
    // Set instead of widget by SetRelativeToWeak, and for a widget that contains the owner:
    // held without a reference.
    IGPWidgetImpl* weakWidget = nullptr;
    // Not counted: the widget the placed popup belongs to (see SetOwnerWidget).
    IGPWidgetImpl* owner = nullptr;
};

// The placement a window, popupper or alert keeps: see note [arrangement] in
// CQuiArrangeSetting.cpp. Owns the widget of an axis in mode 15.
class CQuiArrangeSetting : public IQuiArrangeSetting
{
public:
    static constexpr uint8_t kModeRelative = 15;

    CQuiArrangeSetting() = default;
    CQuiArrangeSetting(const CQuiArrangeSetting&) = delete;
    CQuiArrangeSetting& operator=(const CQuiArrangeSetting&) = delete;
    ~CQuiArrangeSetting() override = default;

    void SetHorzMode(uint8_t mode, int32_t value) override { SetMode(m_horz, mode, value); }
    void SetVertMode(uint8_t mode, int32_t value) override { SetMode(m_vert, mode, value); }
    void SetRelativeTo(bool horizontal, IQuiControl* control, uint8_t flag) override;
    void SetHorzAlign(uint8_t alignment) override { m_horz.alignment = alignment; }
    void SetVertAlign(uint8_t alignment) override { m_vert.alignment = alignment; }
    void SetMinSize(bool horizontal, int32_t minimum) override { Axis(horizontal).minimum = minimum; }
    void SetMaxSize(bool horizontal, int32_t maximum) override { Axis(horizontal).maximum = maximum; }
    void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) override;
    // SetRelativeTo keeping the control's widget without a reference, and every copy so:
    // for the popupper a widget's own control keeps, which goes with that widget. The
    // widget becomes that axis's owner.
    void SetRelativeToWeak(bool horizontal, IQuiControl* control, uint8_t flag);
    // The widget (not counted) that the popup placed by this setting belongs to, for both
    // axes: SetRelativeTo then holds a widget that contains it without a reference, since
    // it holds the owner, which holds the popup, and a reference would keep all three.
    void SetOwnerWidget(IGPWidgetImpl* owner);
    // The owner went: both axes drop it and a widget held without a reference.
    void ForgetOwner();

    void GetMargins(int8_t* left, int8_t* top, int8_t* right, int8_t* bottom) const;
    // Both axes (a widget held in mode 15 gets a reference of its own) and the margins.
    void CopyFrom(const CQuiArrangeSetting& other);

    const QuiArrangeAxis& GetAxis(bool horizontal) const { return horizontal ? m_horz : m_vert; }

    // The length of one axis for the reference length and the preferred length, clamped to
    // the axis's minimum and maximum.
    static int32_t ComputeArrangeLength(const QuiArrangeAxis& axis, bool horizontal, int32_t reference,
                                        int32_t preferred);
    // Where a length goes inside a total for the alignment.
    static int32_t ComputeAlignOffset(uint8_t alignment, int32_t total, int32_t length);

protected:
    QuiArrangeAxis& Axis(bool horizontal) { return horizontal ? m_horz : m_vert; }

    int8_t m_margins[4] = {0, 0, 0, 0};
    QuiArrangeAxis m_horz;
    QuiArrangeAxis m_vert;

private:
    static void SetMode(QuiArrangeAxis& axis, uint8_t mode, int32_t value);
};
