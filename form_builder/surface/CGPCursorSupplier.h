#pragma once

#include <cstdint>

#include "GP/IGPCursorSupplier.h"
#include "common/containers/CLQBinaryArrayT.h"

class CGPCursor;

// The design surface's cursors, filed under a key (a, b, c) in ascending order of a, then b,
// then c. Counted, not atomically; user-interface thread only.
class CGPCursorSupplier final : public IGPCursorSupplier
{
public:
    explicit CGPCursorSupplier(int count);
    CGPCursorSupplier(const CGPCursorSupplier&) = delete;
    CGPCursorSupplier& operator=(const CGPCursorSupplier&) = delete;

    bool FindCursor(int8_t a, int8_t b, CGPCursor* cursor) override;
    bool FindCursorEx(int8_t a, int8_t b, uint32_t c, CGPCursor* cursor) override;
    void AddRef() override;
    int Release() override;

    // The node of the key takes a copy of the cursor (an object gains a reference); a new
    // key is inserted at its place.
    void AddCursor(int8_t a, int8_t b, const CGPCursor& cursor, uint32_t c);

private:
    // The array holds the cursor values as bytes: a node's cursor is owned by its slot
    // and released with it.
    struct CursorNode
    {
        int8_t a;
        int8_t b;
        uint32_t c;
        CGPCursor* cursor; // owned
    };

    ~CGPCursorSupplier() override;
    static int CompareNodes(const CursorNode* key, const CursorNode* element);

    int m_count;
    CLQBinaryArrayT<CursorNode> m_nodes{CompareNodes};
};
