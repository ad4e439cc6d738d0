#pragma once

#include <cstdint>
#include <memory>

#include "gui/painting/shapes/CGPShape.h"

// Two shapes combined by an operation: 1 intersection, 2 union, 3 exclusive or,
// 4 difference (the first less the second). Either shape may be missing.
class CGPShapeCombination : public CGPShape
{
public:
    enum : int32_t
    {
        kIntersect = 1,
        kUnion = 2,
        kExclusiveOr = 3,
        kDifference = 4,
    };

    CGPShapeCombination(int32_t operation, std::unique_ptr<CGPShape> first, std::unique_ptr<CGPShape> second)
        : CGPShape(kCombination), m_operation(operation), m_first(std::move(first)),
          m_second(std::move(second))
    {
    }

    // Null also when a sub-shape cannot be cloned.
    CGPShape* Clone() const override;
    int32_t GetOperation() const { return m_operation; }
    // Borrowed for the combination's life; null when missing.
    const CGPShape* GetFirst() const { return m_first.get(); }
    const CGPShape* GetSecond() const { return m_second.get(); }

private:
    int32_t m_operation;
    std::unique_ptr<CGPShape> m_first;
    std::unique_ptr<CGPShape> m_second;
};
