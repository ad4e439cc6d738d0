#pragma once

#include <cstdint>

// A figure a surface can outline, fill, clip to or turn into a region. Each kind is a
// class derived from this one; surfaces read the kind and then the class's content.
class CGPShape
{
public:
    enum : int32_t
    {
        kRect = 1,
        kRoundRect = 2,
        kEllipse = 3,
        kLine = 4,
        kPolygon = 5,
        kBezier = 6,
        kArc = 7,
        kPie = 8,
        kChord = 9,
        kPath = 10,
        kCombination = 12,
    };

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
