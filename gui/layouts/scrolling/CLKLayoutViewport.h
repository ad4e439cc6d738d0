#pragma once

#include <cstdint>

#include "gui/widgets/buddy/CLQWidgetBuddy.h"

class CLMMoveScroller;

// A scrolled area without bars: a buddy around one scroller widget, whose content scrolls by
// the wheel, by panning and by linked scrollers. The content is the scroller's inner widget.
// User-interface thread only.
class CLKLayoutViewport final : public CLQWidgetBuddy
{
public:
    CLKLayoutViewport();

    // IQXVObject
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPWidgetImpl
    // The pan goes to the scroller; false without one.
    bool ScrollBy(float dx, float dy, bool flag) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // The buddy's size with the content's own size in place of the scroller's: the scroller
    // asks none, yet a viewport exists to show its content, and a place sized to it (a popup
    // sized to its body) would otherwise open empty. Where the place is smaller, the
    // content scrolls.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;

    CLMMoveScroller* GetScrollerWidget();

private:
    ~CLKLayoutViewport() override = default;
};
