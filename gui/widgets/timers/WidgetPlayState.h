#pragma once

#include <cstdint>

class IGPWidgetImpl;
struct WindowWidgetContext;

// The play state the widgets that play frames embed (flip layouts, modular widgets): the
// frames step on the widget's timer 1.
struct WidgetPlayState
{
    static constexpr uint16_t kOwnerFlag = 1u << 0; // the owning widget's own flag
    static constexpr uint16_t kPlaying = 1u << 1;
    static constexpr uint16_t kTimerId = 1;

    // The owner flag takes the flag, playing is set and the widget's timer 1 starts with
    // the stored interval.
    void Start(WindowWidgetContext* context, IGPWidgetImpl* widget, bool flag);
    // Only while playing: starts timer 1 with the interval, or the stored one for 0.
    void Resume(WindowWidgetContext* context, IGPWidgetImpl* widget, uint16_t interval);
    // Playing is cleared and timer 1 stopped.
    void Stop(WindowWidgetContext* context, IGPWidgetImpl* widget);
    bool IsPlaying() const { return (flags & kPlaying) != 0; }

    uint16_t flags = 0;
    uint16_t interval = 0; // milliseconds
};
