/*
 * Holds a laid-out widget's settings together with two remembered results: the measured size in
 * m_cached and the arrangement the registry keeps. An arrange request forgets the arrangement and
 * a drop-size request forgets both, before either goes on to the base. m_arrangementKept tells
 * whether the registry was given an arrangement, so the registry is asked only while it is set.
 */
#include "gui/widgets/core/CLQWidget.h"

#include <algorithm>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

CLQWidget::CLQWidget(uint32_t initialCount) : IGPWidgetImpl(initialCount) {}

CLQWidget::CLQWidget(CLQWidget& source, uint32_t initialCount)
    : IGPWidgetImpl(source, initialCount), m_options(source.m_options)
{
    std::copy_n(source.m_visiblePercent, 2, m_visiblePercent);
    std::copy_n(source.m_margins, 4, m_margins);
    // Counted from false, as a new widget had no margins before; the destructor makes the opposite
    // call.
    CountInsetsReachingOut(false, InsetsReachOut(m_margins));
}

CLQWidget::~CLQWidget()
{
    CountInsetsReachingOut(InsetsReachOut(m_margins), false);
    // The registry finds arrangements by the widget's address, so an entry left behind would
    // outlive the widget.
    ForgetKeptArrangement();
}

namespace {

// A request that makes the widget forget something first. Apart from the request's way,
// which most requests take with nothing to forget: that way then only passes them on.
[[gnu::noinline]] void ForgetAndBubble(CLQWidget* widget, uint8_t code, CWidgetRequest* request)
{
    if (code == kRequestArrange)
        widget->ForgetKeptArrangement();
    else
        widget->DropSizeCache(false);
    // Named with its class: a virtual call would lead back into CLQWidget::BubbleRequest and from
    // there here again.
    widget->IGPWidgetImpl::BubbleRequest(code, request);
}

} // namespace

void CLQWidget::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if ((code == kRequestArrange && m_arrangementKept) || code == kRequestDropSizeCache)
        ForgetAndBubble(this, code, request);
    else
        IGPWidgetImpl::BubbleRequest(code, request);
}

void CLQWidget::SetVisiblePercent(uint8_t axis, int32_t percent)
{
    uint8_t stored = 255;
    // Clamped before the narrowing cast: 300 is stored as 100, where the cast alone would give 44.
    if (percent != -1)
        stored = static_cast<uint8_t>(std::clamp(percent, 0, 100));
    m_visiblePercent[axis == 1 ? 0 : 1] = stored;
}

void CLQWidget::SetVisibility(uint8_t visibility)
{
    // The field has two bits, so a larger value would spill into the options beside it: 7 is
    // stored as 3, 0x80 as 0.
    const uint8_t value = (visibility & 0x80) != 0 ? 0 : std::min<uint8_t>(visibility, 3);
    m_options = static_cast<uint16_t>((m_options & ~kWidgetVisibility) | value);
}

void CLQWidget::DropSizeCache(bool)
{
    ForgetKeptArrangement();
    SetOption(kWidgetSizeCached, false);
    m_cached[0] = -1;
    m_cached[1] = -1;
}

void CLQWidget::GetCachedSize(int32_t* width, int32_t* height, bool)
{
    if (width != nullptr)
        *width = m_cached[0];
    if (height != nullptr)
        *height = m_cached[1];
}

void CLQWidget::SetCachedSize(int32_t width, int32_t height, bool)
{
    m_cached[0] = width;
    m_cached[1] = height;
}

void CLQWidget::ResetSeatSizes(uintptr_t, uintptr_t, uintptr_t, uintptr_t d)
{
    if (d == 0) {
        m_cached[0] = -1;
        m_cached[1] = -1;
    }
}

// The OR of the four margins is zero only when each of them is, so a single negative margin still
// gets through.
void CLQWidget::ApplyMargins(CGPRect* rect)
{
    // Most widgets have none, and every pass of every widget asks.
    if (rect != nullptr && (m_margins[0] | m_margins[1] | m_margins[2] | m_margins[3]) != 0)
        rect->DeflateSides(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
}

void CLQWidget::SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    // Read before the margins are overwritten: the count needs both the old state and the new one.
    const bool before = InsetsReachOut(m_margins);
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
    CountInsetsReachingOut(before, InsetsReachOut(m_margins));
}

void CLQWidget::SetHoverLevel(uint8_t level)
{
    // Level 2 lands in the field as 0x20; anything higher is stored as 2.
    m_options =
        static_cast<uint16_t>((m_options & ~kWidgetHoverLevel) | ((std::min<uint8_t>(level, 2) << 4)));
}

void CLQWidget::GetMargins(int8_t margins[4]) const
{
    std::copy_n(m_margins, 4, margins);
}

void CLQWidget::SetOption(uint16_t bit, bool on)
{
    m_options = static_cast<uint16_t>(on ? (m_options | bit) : (m_options & ~bit));
}

const KeptArrangement* CLQWidget::GetKeptArrangement() const
{
    if (!m_arrangementKept)
        return nullptr;
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->FindKeptArrangement(this) : nullptr;
}

void CLQWidget::KeepArrangement(const KeptArrangement& arrangement)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    if (registry == nullptr)
        return;
    registry->KeepArrangement(this, arrangement);
    // Without a registry this is not reached, and the bit stays as it was.
    m_arrangementKept = true;
}

void CLQWidget::ForgetKeptArrangement()
{
    if (!m_arrangementKept)
        return;
    // Cleared even when there is no registry any more, so GetKeptArrangement answers null from
    // here on.
    m_arrangementKept = false;
    if (CWidgetRegistry* registry = GetWidgetRegistry())
        registry->ForgetArrangement(this);
}
