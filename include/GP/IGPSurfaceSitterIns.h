#pragma once

#include "GP/ForwardGP.h"

// Sitters of a surface (IGPSurface::GetSitterIns, owned by the surface): other surfaces
// that receive a copy of every drawing call made on it, in the order they were added.
// Sitters are borrowed: the list holds no reference, and a caller removes a sitter before
// destroying it. A surface not in the list is ignored.
class IGPSurfaceSitterIns
{
public:
    // Appends the surface, enabled, unless it is already in the list; null and the
    // surface itself are ignored.
    virtual void AddSitter(IGPSurface* sitter) = 0;
    virtual void RemoveSitter(IGPSurface* sitter) = 0;
    // A disabled sitter receives nothing until it is enabled again.
    virtual void DisableSitter(IGPSurface* sitter) = 0;
    // While paused, no sitter receives anything.
    virtual void PauseSitters() = 0;
    virtual void EnableSitter(IGPSurface* sitter) = 0;
    virtual void ResumeSitters() = 0;

protected:
    ~IGPSurfaceSitterIns() = default;
};
