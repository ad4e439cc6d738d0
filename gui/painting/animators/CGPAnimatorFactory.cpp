/*
 * Creates the animation objects, namely flyers, clippers, faders, transformers and the set object,
 * behind their interfaces. Each method makes one new object and hands it straight to the caller;
 * the factory keeps no pointer to it and no state, so calls may come in any order. A failed
 * allocation gives null instead of an exception, so callers must test the result. Direction and
 * curve go to the constructors unchecked.
 */
#include "gui/painting/animators/CGPAnimatorFactory.h"

#include <new>

#include "gui/painting/animators/CGPAnimators.h"
#include "gui/painting/animators/CGPClippers.h"
#include "gui/painting/animators/CGPFaderImpl.h"
#include "gui/painting/animators/CGPFlyers.h"
#include "gui/painting/animators/CGPTransformers.h"

namespace {

// The shift's type byte: 1 vertical, 7 both axes, any other horizontal.
uint8_t ShiftMode(uint8_t type)
{
    // The result is numbered differently from the type: type 7 becomes 2, while a type of 2 falls
    // through to 0.
    if (type == 1)
        return 1;
    return type == 7 ? 2 : 0;
}

} // namespace

IGPAnimators* CGPAnimatorFactory::CreateAnimators()
{
    // Nothing made by the other methods is added to the set here.
    return new (std::nothrow) CGPAnimators();
}

IGPFlyer* CGPAnimatorFactory::CreateFlyerHorz(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPFlyerHorz(direction, curve);
}

IGPFlyer* CGPAnimatorFactory::CreateFlyerVert(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPFlyerVert(direction, curve);
}

IGPFlyer* CGPAnimatorFactory::CreateFlyerHorzVert(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPFlyerHorzVert(direction, curve);
}

// The angle comes first, before direction and curve, and is passed on signed and without being
// reduced to one turn.
IGPFlyer* CGPAnimatorFactory::CreateFlyerAngle(int16_t degrees, uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPFlyerAngle(degrees, direction, curve);
}

IGPClipper* CGPAnimatorFactory::CreateClipperHorz(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPClipperHorz(direction, curve);
}

IGPClipper* CGPAnimatorFactory::CreateClipperVert(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPClipperVert(direction, curve);
}

IGPClipper* CGPAnimatorFactory::CreateClipperHorzVert(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPClipperHorzVert(direction, curve);
}

IGPClipper* CGPAnimatorFactory::CreateClipperEllipse(uint8_t direction, uint8_t curve, bool circle)
{
    return new (std::nothrow) CGPClipperEllipse(direction, curve, circle);
}

IGPFader* CGPAnimatorFactory::CreateFader(uint8_t direction, uint8_t curve)
{
    // The three fader methods share one class; just the last constant tells them apart.
    return new (std::nothrow) CGPFaderImpl(direction, curve, kFadeEven);
}

IGPFader* CGPAnimatorFactory::CreateFaderHorz(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPFaderImpl(direction, curve, kFadeHorizontal);
}

IGPFader* CGPAnimatorFactory::CreateFaderVert(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPFaderImpl(direction, curve, kFadeVertical);
}

IGPTransformer* CGPAnimatorFactory::CreateTransformerTransplate(uint8_t direction, uint8_t curve,
                                                                uint8_t type)
{
    // The one argument in this factory that is translated: the constructor gets the result of
    // ShiftMode, not the caller's type byte.
    return new (std::nothrow) CGPTransformerTransplate(direction, curve, ShiftMode(type));
}

IGPTransformer* CGPAnimatorFactory::CreateTransformerScale(uint8_t direction, uint8_t curve, uint8_t mode)
{
    // Unlike the shift's type, the mode here and in the zoom below reaches the constructor as
    // given.
    return new (std::nothrow) CGPTransformerScale(direction, curve, mode);
}

IGPTransformer* CGPAnimatorFactory::CreateTransformerZoom(uint8_t direction, uint8_t curve, uint8_t mode)
{
    return new (std::nothrow) CGPTransformerZoom(direction, curve, mode);
}

IGPTransformer* CGPAnimatorFactory::CreateTransformerRotate(uint8_t direction, uint8_t curve)
{
    return new (std::nothrow) CGPTransformerRotate(direction, curve);
}
