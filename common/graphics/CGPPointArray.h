#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"

// A growable list of points for paths and the graph editor. The points are kept at
// their exact count (no spare room); a failed allocation leaves the array as it was
// (Set and the constructor leave it empty).
class CGPPointArray
{
public:
    CGPPointArray() = default;
    // A copy of the points; null or count <= 0 gives an empty array.
    CGPPointArray(const CGPPoint* points, int count);
    CGPPointArray(const CGPPointArray& other);
    CGPPointArray& operator=(const CGPPointArray& other);
    ~CGPPointArray();

    void Set(const CGPPoint* points, int count);
    void Add(int32_t x, int32_t y);
    // The points (null when empty), borrowed until the next change; count to the out value.
    const CGPPoint* GetData(int& count) const;
    void RemoveAll();

private:
    int m_count = 0;
    CGPPoint* m_points = nullptr; // owned, malloc'd, exactly m_count points
};
