/*
 * Logs size events as short words in the caller's log and copies each pointer event's fields, so
 * tests can compare them afterwards.
 */
#include "gui/toolkit/content/support/ContentDoubles.h"

#include "gui/widgets/core/CWidgetInputEvent.h"

ModifierPlatform& ContentPlatform()
{
    // Made on the first call and shared by all callers, so modifiers set in one test remain set.
    static ModifierPlatform platform;
    return platform;
}

void LoggingContentWindow::OnBeforeSizeChange(const CGPRect&, const CGPRect& newRect)
{
    m_log->push_back("before");
    m_newRects.push_back(newRect);
}

void LoggingContentWindow::OnAfterSizeChange(const CGPRect&, const CGPRect&, bool drawn)
{
    m_log->push_back(drawn ? "after1" : "after0");
}

bool RecordingLeaf::OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event)
{
    m_records.push_back(
        {event->kind, event->button, event->detail, event->keyState, event->extra, event->wheelDelta});
    return true;
}
