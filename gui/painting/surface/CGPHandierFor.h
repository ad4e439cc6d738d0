#pragma once

#include "gui/painting/surface/CGPSurfaceHandier.h"

class IGPSurface;

// The conveniences of any surface for one call: the surface's own handier, or, when it
// offers none (the recording surface, the buffers painters draw into), the convenience class
// run over the surface itself, so that the same surface calls are made either way. Lives on
// the caller's stack; the surface is borrowed and must outlive it.
class CGPHandierFor
{
public:
    explicit CGPHandierFor(IGPSurface& surface);
    CGPHandierFor(const CGPHandierFor&) = delete;
    CGPHandierFor& operator=(const CGPHandierFor&) = delete;

    IGPSurfaceHandier* operator->() const { return m_handier; }

private:
    // Recording belongs to the surface front: a surface without a handier has none, so its
    // recording operations do nothing.
    class OwnHandier final : public CGPSurfaceHandier
    {
    public:
        using CGPSurfaceHandier::CGPSurfaceHandier;
        void EndRecording() override {}
        void ReplayRecording() override {}
        void BeginRecording() override {}
    };

    OwnHandier m_own;
    IGPSurfaceHandier* m_handier; // the surface's handier or m_own; never null
};
