/*
 * Lends a cursor supplier to an input event for the time the inner widget handles it. The supplier
 * is counted, and each copy takes its own reference.
 */
#include "gui/layouts/supplies/CLQCursorSupply.h"

#include <new>

#include "GP/IGPCursorSupplier.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

CLQCursorSupply::CLQCursorSupply(uint32_t initialCount) : CLQWidgetIncarnate(nullptr, initialCount) {}

CLQCursorSupply::CLQCursorSupply(CLQCursorSupply& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount)
{
    SetCursor(source.m_cursor);
}

CLQCursorSupply::~CLQCursorSupply()
{
    SetCursor(nullptr);
}

IQXVObject* CLQCursorSupply::Clone(uint32_t)
{
    return new (std::nothrow) CLQCursorSupply(*this, 1);
}

void CLQCursorSupply::SetCursor(IGPCursorSupplier* cursor)
{
    if (cursor == m_cursor)
        return;
    // The new reference is taken and the member replaced before the old supplier is released, so
    // code run by that release already finds the new one.
    if (cursor != nullptr)
        cursor->AddRef();
    IGPCursorSupplier* old = m_cursor;
    m_cursor = cursor;
    if (old != nullptr)
        old->Release();
}

bool CLQCursorSupply::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr)
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    // Held for the call: the handling may replace the supply's cursor.
    IGPCursorSupplier* cursor = m_cursor;
    if (cursor != nullptr)
        cursor->AddRef();
    IGPCursorSupplier* saved = event->cursorSupplier;
    event->cursorSupplier = cursor;
    const bool handled = CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    // Put back so that, with nested supplies, the outer one's supplier is in the event again once
    // the inner returns.
    event->cursorSupplier = saved;
    if (cursor != nullptr)
        cursor->Release();
    return handled;
}
