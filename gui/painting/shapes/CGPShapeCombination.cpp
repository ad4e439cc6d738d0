#include "gui/painting/shapes/CGPShapeCombination.h"

#include <new>

namespace {

// A missing shape clones to a missing shape; false when a clone runs out of memory.
bool CloneSub(const CGPShape* shape, std::unique_ptr<CGPShape>& out)
{
    if (shape == nullptr)
        return true;
    out.reset(shape->Clone());
    return out != nullptr;
}

} // namespace

CGPShape* CGPShapeCombination::Clone() const
{
    std::unique_ptr<CGPShape> first;
    std::unique_ptr<CGPShape> second;
    if (!CloneSub(m_first.get(), first) || !CloneSub(m_second.get(), second))
        return nullptr;
    return new (std::nothrow) CGPShapeCombination(m_operation, std::move(first), std::move(second));
}
