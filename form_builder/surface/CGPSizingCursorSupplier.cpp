/*
 * Answers a cursor request by rewriting its key and passing it to the parts' supplier.
 */
#include "form_builder/surface/CGPSizingCursorSupplier.h"

#include "form_builder/surface/CGPCursorSupplier.h"

namespace {

// What the window's draggers ask for a sizing cursor.
constexpr int8_t kSizingRequest = 2;

} // namespace

CGPSizingCursorSupplier::CGPSizingCursorSupplier(CGPCursorSupplier* parts) : m_parts(parts)
{
    if (m_parts != nullptr)
        m_parts->AddRef();
}

CGPSizingCursorSupplier::~CGPSizingCursorSupplier()
{
    if (m_parts != nullptr)
        m_parts->Release();
}

bool CGPSizingCursorSupplier::FindCursor(int8_t a, int8_t b, CGPCursor* cursor)
{
    return FindCursorEx(a, b, 0, cursor);
}

bool CGPSizingCursorSupplier::FindCursorEx(int8_t a, int8_t b, uint32_t, CGPCursor* cursor)
{
    // A negative b would turn into a huge part number in the cast. The third argument is ignored:
    // (2, 6, 41) looks up (0, 0, 6).
    if (a != kSizingRequest || b <= 0 || m_parts == nullptr)
        return false;
    return m_parts->FindCursorEx(0, 0, static_cast<uint32_t>(b), cursor);
}
