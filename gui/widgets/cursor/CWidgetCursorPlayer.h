#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPCursor.h"
#include "gui/widgets/timers/CWidgetPlayTimer.h"

// The window's pointer shape: sets the cursor on the platform window and steps an animated
// cursor's frames on its play timer. One per window, in the window context.
class CWidgetCursorPlayer final : public CWidgetPlayTimer
{
public:
    static constexpr uint32_t kMinFrameInterval = 120;
    // A frame interval below this is raised to it before the play timer's minimum applies.
    static constexpr uint32_t kLeastObjectInterval = 30;

    CWidgetCursorPlayer() = default;
    // Forgets the window and releases the cursor.
    ~CWidgetCursorPlayer() override;

    uint32_t GetMinInterval() override { return kMinFrameInterval; }

    // Stops the play timer, keeps the window (borrowed, may be null) and a copy of the
    // cursor, back at frame 0. With a window the cursor is set on it, and an image of more
    // than one frame plays its frames every frame interval (see note [cursor frames]).
    void Play(IGPWindow* window, const CGPCursor& cursor);
    // Stops the play timer at frame 0; with a window, sets the standard cursor 0 on it.
    void Stop(IGPWindow* window);
    // The next frame, when an image of several frames plays on a window.
    void OnTimer(uint16_t timerId, uint64_t tickCount) override;

    uint32_t GetFrameIndex() const { return m_frameIndex; }
    IGPWindow* GetWindow() const { return m_window; }
    const CGPCursor& GetCursor() const { return m_cursor; }

private:
    uint32_t m_frameIndex = 0;
    IGPWindow* m_window = nullptr; // not counted
    CGPCursor m_cursor;
};
