#pragma once

#include <cstdint>

#include "GP/IGPCursorSupplier.h"
#include "common/object/CLQRefCountImpl.h"

class CGPCursorSupplier;

// The surface's cursors as the window's behaviours ask for them: the selection's dragger asks
// (2, sizing number, its widget id) for the part under the pointer (1-4 the left, top, right
// and bottom edges, 6-9 the corners, 10 the rest), while the surface files each part's cursor
// under (0, 0, sizing number). The hover, press and drag requests find nothing and show the
// arrow. Counted, not atomically; one reference when made. User-interface thread only.
class CGPSizingCursorSupplier final : public CLQRefCountImpl<CGPSizingCursorSupplier, IGPCursorSupplier>
{
public:
    // The parts' supplier gains a reference, released with this object.
    explicit CGPSizingCursorSupplier(CGPCursorSupplier* parts);
    CGPSizingCursorSupplier(const CGPSizingCursorSupplier&) = delete;
    CGPSizingCursorSupplier& operator=(const CGPSizingCursorSupplier&) = delete;

    bool FindCursor(int8_t a, int8_t b, CGPCursor* cursor) override;
    bool FindCursorEx(int8_t a, int8_t b, uint32_t c, CGPCursor* cursor) override;

private:
    friend CLQRefCountImpl;
    ~CGPSizingCursorSupplier() override;

    int m_count = 1;
    CGPCursorSupplier* m_parts; // one reference
};
