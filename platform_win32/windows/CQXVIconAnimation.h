#pragma once

#include <cstdint>

// The counters of a window's animated task-bar icon: each timer tick below the limit
// shows the next icon of the list; the tick that finds the limit reached stops the
// animation and the window icon comes back. Used on the window's thread.
class CQXVIconAnimation
{
public:
    // The timer interval in milliseconds: intervals below 60 become 500.
    static uint32_t Interval(int intervalMs);

    // Counter 0, limit ticks; the icon index stays where it was.
    void Start(uint32_t ticks);
    // Counter and limit 0.
    void Stop();
    // One timer tick with iconCount icons held: true and *icon (the index to show, or -1
    // when no icon is held) while below the limit; false when the animation must stop.
    bool Tick(int iconCount, int* icon);

private:
    uint32_t m_limit = 0;
    uint32_t m_counter = 0;
    uint16_t m_index = 0;
};
