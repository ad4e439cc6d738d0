#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"

class CCallbackStack;

// The transformer parts open on a surface: seven stacks, one per kind, each made on first
// use. A part's Begin runs when it is pushed and its End when it is popped; the stack
// owns the part in between. Destroying the transformer deletes the parts left, without
// running their End.
class CGPSurfaceTransformer
{
public:
    class CGPSurfacePart;
    class CGPSurfacePartRotate;
    class CGPSurfacePartZoom;
    class CGPSurfacePartFlip;
    class CGPSurfacePartShear;
    class CGPSurfacePartAffine;
    class CGPSurfacePartMatrix;
    class CGPSurfacePartHistogram;

    // The stack index of each kind.
    enum List : int
    {
        kRotate = 0,
        kZoom = 1,
        kFlip = 2,
        kShear = 3,
        kAffine = 4,
        kMatrix = 5,
        kHistogram = 6,
        kListCount = 7,
    };

    CGPSurfaceTransformer();
    CGPSurfaceTransformer(const CGPSurfaceTransformer&) = delete;
    CGPSurfaceTransformer& operator=(const CGPSurfaceTransformer&) = delete;
    virtual ~CGPSurfaceTransformer();

    // Runs the part's Begin on the surface (borrowed), then keeps the part on top of the
    // list. A null part or an index outside the lists does nothing; a part that cannot be
    // kept is ended and deleted at once.
    virtual void PushSurfacePart(IGPSurface* surface, int list, std::unique_ptr<CGPSurfacePart> part);
    // Takes the top part of the list, runs its End on the surface and deletes it; nothing
    // when the list is empty or the index is outside the lists.
    virtual void PopSurfacePart(IGPSurface* surface, int list);

private:
    std::unique_ptr<CCallbackStack> m_lists[kListCount]; // each made on first push
};
