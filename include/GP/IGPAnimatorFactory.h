#pragma once

#include <cstdint>

class IGPAnimators;
class IGPClipper;
class IGPFader;
class IGPFlyer;
class IGPTransformer;

// Makes animators. Each operation answers a new object with one reference adopted by the
// caller, or null when memory runs out. Direction and curve bytes are taken as
// IGPAnimatorX::SetDirection and SetCurve take them. Not counted: the toolkit keeps one for
// the process. User-interface thread only.
class IGPAnimatorFactory
{
public:
    virtual IGPAnimators* CreateAnimators() = 0;
    virtual IGPFlyer* CreateFlyerHorz(uint8_t direction, uint8_t curve) = 0;
    virtual IGPFlyer* CreateFlyerVert(uint8_t direction, uint8_t curve) = 0;
    virtual IGPFlyer* CreateFlyerHorzVert(uint8_t direction, uint8_t curve) = 0;
    // degrees: taken modulo 360, counter-clockwise.
    virtual IGPFlyer* CreateFlyerAngle(int16_t degrees, uint8_t direction, uint8_t curve) = 0;
    virtual IGPClipper* CreateClipperHorz(uint8_t direction, uint8_t curve) = 0;
    virtual IGPClipper* CreateClipperVert(uint8_t direction, uint8_t curve) = 0;
    virtual IGPClipper* CreateClipperHorzVert(uint8_t direction, uint8_t curve) = 0;
    virtual IGPClipper* CreateClipperEllipse(uint8_t direction, uint8_t curve, bool circle) = 0;
    // Even (mode 2), horizontal (mode 0) and vertical (mode 1) fades.
    virtual IGPFader* CreateFader(uint8_t direction, uint8_t curve) = 0;
    virtual IGPFader* CreateFaderHorz(uint8_t direction, uint8_t curve) = 0;
    virtual IGPFader* CreateFaderVert(uint8_t direction, uint8_t curve) = 0;
    // type 1 shifts vertically, 7 on both axes, any other horizontally.
    virtual IGPTransformer* CreateTransformerTransplate(uint8_t direction, uint8_t curve, uint8_t type) = 0;
    // mode (low 3 bits): 0 horizontal, 1 vertical, other both axes.
    virtual IGPTransformer* CreateTransformerScale(uint8_t direction, uint8_t curve, uint8_t mode) = 0;
    virtual IGPTransformer* CreateTransformerZoom(uint8_t direction, uint8_t curve, uint8_t mode) = 0;
    virtual IGPTransformer* CreateTransformerRotate(uint8_t direction, uint8_t curve) = 0;

protected:
    // The toolkit's factory lives as long as the process: callers never delete it.
    virtual ~IGPAnimatorFactory() = default;
};
