#pragma once

#include <cstdint>

#include "GP/IGPCursorSupplier.h"
#include "common/graphics/CGPCursor.h"
#include "common/object/CLQRefCountImpl.h"

// The cursor supplier of a cursor supply control: it answers its one cursor for every key,
// so the wrapped control shows that cursor whatever it asks for. Counted, not atomically;
// one reference when made. User-interface thread only.
class CHeldCursorSupplier final : public CLQRefCountImpl<CHeldCursorSupplier, IGPCursorSupplier>
{
public:
    explicit CHeldCursorSupplier(const CGPCursor& cursor) : m_cursor(cursor) {}

    bool FindCursor(int8_t, int8_t, CGPCursor* cursor) override;
    bool FindCursorEx(int8_t a, int8_t b, uint32_t, CGPCursor* cursor) override
    {
        return FindCursor(a, b, cursor);
    }

    const CGPCursor& GetCursor() const { return m_cursor; }

private:
    friend CLQRefCountImpl;
    ~CHeldCursorSupplier() override = default;

    int m_count = 1;
    CGPCursor m_cursor;
};
