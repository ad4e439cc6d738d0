#pragma once

#include <cstdint>

// A figure a surface can outline, fill, clip to or turn into a region. Kinds: 1 rectangle,
// 2 rounded rectangle, 3 ellipse, 4 line, 5 polygon, 6 Bezier, 7 arc, 8 pie, 9 chord,
// 10 path, 12 a combination of two shapes. Each kind is a class derived from this one.
class CGPShape
{
public:
    explicit CGPShape(int32_t kind) : m_kind(kind) {}
    virtual ~CGPShape() = default;

    // A new shape of the same class and content, owned by the caller; null when memory
    // runs out.
    virtual CGPShape* Clone() const = 0;
    int32_t GetKind() const { return m_kind; }

protected:
    CGPShape(const CGPShape&) = default;
    CGPShape& operator=(const CGPShape&) = default;

private:
    int32_t m_kind;
};
