/*
 * Runs each part's Begin and End around its stay on a stack, handing ownership to the stack and
 * back.
 */
#include "gui/painting/surface/CGPSurfaceTransformer.h"

#include <new>

#include "common/containers/CCallbackStack.h"
#include "gui/painting/surface/CGPSurfacePart.h"

namespace {

void DeletePart(void* part, uintptr_t)
{
    delete static_cast<CGPSurfaceTransformer::CGPSurfacePart*>(part);
}

bool IsList(int list)
{
    return list >= 0 && list < CGPSurfaceTransformer::kListCount;
}

} // namespace

CGPSurfaceTransformer::CGPSurfaceTransformer() = default;

// Defined here because deleting the stacks needs the full CCallbackStack type, which the header
// only declares.
CGPSurfaceTransformer::~CGPSurfaceTransformer() = default;

void CGPSurfaceTransformer::PushSurfacePart(IGPSurface* surface, int list,
                                            std::unique_ptr<CGPSurfacePart> part)
{
    if (part == nullptr || !IsList(list))
        return;
    part->Begin(surface);
    std::unique_ptr<CCallbackStack>& stack = m_lists[list];
    if (stack == nullptr)
        stack.reset(new (std::nothrow) CCallbackStack(DeletePart));
    // Begin has already changed the surface, so a part that cannot be stored must run End now to
    // restore the background.
    if (stack == nullptr || !stack->Push(part.get(), 0)) {
        part->End(surface);
        return;
    }
    // Released only after a successful Push; earlier, a failed push would leak the part.
    part.release();
}

void CGPSurfaceTransformer::PopSurfacePart(IGPSurface* surface, int list)
{
    if (!IsList(list) || m_lists[list] == nullptr)
        return;
    std::unique_ptr<CGPSurfacePart> part(static_cast<CGPSurfacePart*>(m_lists[list]->Pop(nullptr)));
    if (part != nullptr)
        part->End(surface);
}
