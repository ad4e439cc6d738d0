#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GP/IGPCursorSupplier.h"
#include "common/graphics/CGPCursor.h"
#include "common/graphics/CGPPoint.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/support/RootDoubles.h"

class IBDDragData;

// One step of a scripted drag loop.
struct TrackStep
{
    enum class Kind : uint8_t
    {
        Move, // the pointer moves to the point
        End,  // the button comes up at the point
        LostCapture,
    };
    Kind kind;
    CGPPoint point;
};

inline TrackStep TrackMove(int32_t x, int32_t y)
{
    return {TrackStep::Kind::Move, CGPPoint(x, y)};
}
inline TrackStep TrackEnd(int32_t x, int32_t y)
{
    return {TrackStep::Kind::End, CGPPoint(x, y)};
}
inline TrackStep TrackLost()
{
    return {TrackStep::Kind::LostCapture, CGPPoint()};
}

// The window of the behaviours' tests: TrackDrag plays its script through the dragger
// (Begin, the moves, then End at a point or nothing when the capture is lost; with the
// capture held by another window it returns at once), DoDragDrop plays its outcome through
// the callback, and every cursor set on it is logged ("std:N" for a standard cursor,
// "object" for a cursor object). The script is consumed by the drag that plays it; an
// empty script ends where the drag started.
class TrackingWindow : public RootWindow
{
public:
    void TrackDrag(int x, int y, IGPWindowDragger* dragger, uintptr_t value1, uintptr_t value2) override;
    int DoDragDrop(IBDDragData* data, uint32_t allowedEffects, IGPDragSourceCallback* callback) override;
    void SetCursorImage(const CGPCursor* cursor) override;

    std::vector<TrackStep> m_script;
    bool m_captureHeldElsewhere = false;
    int m_tracks = 0;
    // Run after Begin answered, before the first step.
    std::function<void()> m_duringTrack;
    // The drag-and-drop's outcome: dropped or cancelled with the effect; the answer.
    bool m_drops = true;
    uint32_t m_dropEffect = 1;
    int m_dragDropAnswer = 1;
    int m_dragDrops = 0;
    std::vector<uint32_t> m_allowedEffects;
    // The payload's texts per drag; -1 without a payload.
    std::vector<int> m_dragTextCounts;
    // Cursors fed back while the drag-and-drop ran.
    std::vector<std::string> m_feedbackCursors;
    std::vector<std::string> m_cursorLog;
};

// Logs "a,b,c" for every cursor asked; answers the standard cursor 1 + a + b unless told
// not to answer. A stack object: the count changes, nothing is freed.
class RecordingCursorSupplier final : public IGPCursorSupplier
{
public:
    bool FindCursor(int8_t a, int8_t b, CGPCursor* cursor) override { return FindCursorEx(a, b, 0, cursor); }
    bool FindCursorEx(int8_t a, int8_t b, uint32_t c, CGPCursor* cursor) override;
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }

    int m_count = 1;
    bool m_answers = true;
    std::vector<std::string> m_asked;
};

// How a cursor is logged.
std::string CursorText(const CGPCursor& cursor);
