#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"

// An object that measures and draws a bullet's mark in place of the default drawing. The
// bag holds "index", "type" and "font" (the address of the font, valid for the call).
// Counted by the class that implements it; user-interface thread only.
class CLQBulletFormat : public CLQObjectImpl<IQXVObject>
{
public:
    // measurer: the surface that measures text, may be null. Every argument is borrowed.
    virtual void MeasureBullet(IGPSurface* measurer, IBDPropBag* bag, int32_t* width, int32_t* height) = 0;
    virtual void DrawBullet(IGPSurface* surface, const CGPRect* rect, IBDPropBag* bag) = 0;

protected:
    virtual ~CLQBulletFormat() = default;
};
