/*
 * Plays drags and drag-and-drops without real pointer input, driving the callbacks as a platform
 * loop would. TrackDrag feeds scripted steps to the dragger, passing the previous and the new
 * point along with the start, while DoDragDrop asks for one feedback cursor and then reports a
 * single outcome. Arguments, cursors and call counts are kept in public members for tests to check
 * afterwards.
 */
#include "gui/widgets/support/TrackingWindow.h"

#include "BD/IBDDragData.h"
#include "GP/IGPDragSourceCallback.h"
#include "GP/IGPWindowDragger.h"

std::string CursorText(const CGPCursor& cursor)
{
    return cursor.IsStandard() ? "std:" + std::to_string(cursor.GetStandard()) : "object";
}

void TrackingWindow::TrackDrag(int x, int y, IGPWindowDragger* dragger, uintptr_t value1, uintptr_t value2)
{
    ++m_tracks;
    // Taken out before the early returns and the callbacks: a refused drag still uses up its
    // script, and a script set during the drag is kept for the next one.
    const std::vector<TrackStep> script = std::move(m_script);
    m_script.clear();
    if (dragger == nullptr || m_captureHeldElsewhere)
        return;
    const CGPPoint start(x, y);
    if (!dragger->Begin(this, start, value1, value2))
        return;
    if (m_duringTrack)
        m_duringTrack();
    CGPPoint previous = start;
    for (const TrackStep& step : script) {
        switch (step.kind) {
        case TrackStep::Kind::Move:
            // A true answer ends the drag at the last accepted point, not the new one. With a
            // start at (0,0), an accepted move to (5,5) and a true answer at (9,9), End gets (5,5)
            // twice.
            if (dragger->Move(this, previous, step.point, start, value1, value2)) {
                dragger->End(this, previous, previous, start, value1, value2);
                return;
            }
            previous = step.point;
            break;
        case TrackStep::Kind::End:
            dragger->End(this, previous, step.point, start, value1, value2);
            return;
        case TrackStep::Kind::LostCapture:
            return;
        }
    }
    dragger->End(this, previous, previous, start, value1, value2);
}

int TrackingWindow::DoDragDrop(IBDDragData* data, uint32_t allowedEffects, IGPDragSourceCallback* callback)
{
    ++m_dragDrops;
    m_allowedEffects.push_back(allowedEffects);
    // -1 keeps a missing payload apart from one that holds 0 texts.
    m_dragTextCounts.push_back(data != nullptr ? data->GetTextCount(BDTextKind::Multibyte) : -1);
    if (callback != nullptr) {
        CGPCursor cursor;
        callback->GiveFeedback(data, m_dropEffect, &cursor);
        m_feedbackCursors.push_back(CursorText(cursor));
        if (m_drops)
            callback->OnDropped(data, m_dropEffect);
        else
            callback->OnCancelled(data, m_dropEffect);
    }
    return m_dragDropAnswer;
}

void TrackingWindow::SetCursorImage(const CGPCursor* cursor)
{
    RootWindow::SetCursorImage(cursor);
    m_cursorLog.push_back(cursor != nullptr ? CursorText(*cursor) : "null");
}

bool RecordingCursorSupplier::FindCursorEx(int8_t a, int8_t b, uint32_t c, CGPCursor* cursor)
{
    m_asked.push_back(std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c));
    if (!m_answers || cursor == nullptr)
        return false;
    // Asking for a = 2 and b = 3 sets standard cursor 6, which CursorText writes as "std:6".
    cursor->SetStandard(static_cast<uint32_t>(1 + a + b));
    return true;
}
