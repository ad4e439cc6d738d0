#pragma once

#include <algorithm>

#include "GP/IGPBitmapHook.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// A load hook for tests and fuzz targets: divides the size, caps it, and drops the writes
// to one column; it counts the writes it was asked about.
class CTestBitmapHook final : public CLQRefCountImpl<CTestBitmapHook, CLQObjectImpl<IGPBitmapHook>>
{
    friend CLQRefCountImpl<CTestBitmapHook, CLQObjectImpl<IGPBitmapHook>>;

public:
    CTestBitmapHook(int divisor, int cap, int droppedColumn)
        : m_divisor(divisor), m_cap(cap), m_droppedColumn(droppedColumn)
    {
    }

    void AdjustSize(int* width, int* height) override
    {
        *width = std::min(*width / m_divisor, m_cap);
        *height = std::min(*height / m_divisor, m_cap);
    }
    bool AcceptPixel(int* column, int*) override
    {
        ++m_asked;
        return *column != m_droppedColumn;
    }

    int m_asked = 0;

private:
    ~CTestBitmapHook() = default;

    int m_count = 1;
    int m_divisor;
    int m_cap;
    int m_droppedColumn;
};
