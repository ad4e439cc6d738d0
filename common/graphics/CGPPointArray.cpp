/*
 * Keeps points in a malloc'd block that is replaced whole at each change. Construction from
 * points, copying and assignment go through Set, while Add builds a block one point longer. Both
 * fill the new block before freeing the old one, and RemoveAll returns the pointer and count to
 * empty together.
 */
#include "common/graphics/CGPPointArray.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Null when the count does not fit the address space or memory runs out.
CGPPoint* AllocatePoints(int count)
{
    // Dividing the limit keeps the byte product from wrapping: with a 32-bit size_t and 8-byte
    // points, counts above 536870911 are refused.
    if (count <= 0 || static_cast<size_t>(count) > std::numeric_limits<size_t>::max() / sizeof(CGPPoint))
        return nullptr;
    return static_cast<CGPPoint*>(std::malloc(static_cast<size_t>(count) * sizeof(CGPPoint)));
}

} // namespace

CGPPointArray::CGPPointArray(const CGPPoint* points, int count)
{
    Set(points, count);
}

CGPPointArray::CGPPointArray(const CGPPointArray& other)
{
    Set(other.m_points, other.m_count);
}

CGPPointArray& CGPPointArray::operator=(const CGPPointArray& other)
{
    if (&other != this)
        Set(other.m_points, other.m_count);
    return *this;
}

CGPPointArray::~CGPPointArray()
{
    RemoveAll();
}

// The copy is made before the old points go: the source may lie inside them.
void CGPPointArray::Set(const CGPPoint* points, int count)
{
    CGPPoint* copy = points != nullptr ? AllocatePoints(count) : nullptr;
    if (copy != nullptr)
        std::memcpy(copy, points, static_cast<size_t>(count) * sizeof(CGPPoint));
    RemoveAll();
    if (copy == nullptr)
        return;
    m_points = copy;
    m_count = count;
}

// Each call copies the whole array, so n calls cost n squared copies, and pointers from GetData go
// stale.
void CGPPointArray::Add(int32_t x, int32_t y)
{
    if (m_count == std::numeric_limits<int>::max())
        return;
    CGPPoint* grown = AllocatePoints(m_count + 1);
    if (grown == nullptr)
        return;
    if (m_count > 0)
        std::memcpy(grown, m_points, static_cast<size_t>(m_count) * sizeof(CGPPoint));
    grown[m_count] = CGPPoint(x, y);
    std::free(m_points);
    m_points = grown;
    ++m_count;
}

const CGPPoint* CGPPointArray::GetData(int& count) const
{
    count = m_count;
    return m_points;
}

void CGPPointArray::RemoveAll()
{
    std::free(m_points);
    m_points = nullptr;
    m_count = 0;
}
