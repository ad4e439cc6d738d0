/*
 * Answers any key pair with the held cursor; null gets false.
 */
#include "gui/controls/decorations/CHeldCursorSupplier.h"

bool CHeldCursorSupplier::FindCursor(int8_t, int8_t, CGPCursor* cursor)
{
    if (cursor == nullptr)
        return false;
    cursor->Assign(m_cursor);
    return true;
}
