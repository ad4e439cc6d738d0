#pragma once

#include <cstdint>

#include "gui/painting/animators/CGPFlyerBase.h"

// The four flyers: how each steps its position through the area (see note [flyer kinds]
// in CGPFlyers.cpp). Made by the animator factory with one reference.

// Flies leftwards along the area's top edge.
class CGPFlyerHorz final : public CGPFlyerBase
{
public:
    CGPFlyerHorz(uint8_t direction, uint8_t curve) : CGPFlyerBase(direction, curve) {}
    bool ComputePosition(int32_t* x, int32_t* y, const CGPRect* area) override;
};

// Flies upwards along the area's left edge.
class CGPFlyerVert final : public CGPFlyerBase
{
public:
    CGPFlyerVert(uint8_t direction, uint8_t curve) : CGPFlyerBase(direction, curve) {}
    bool ComputePosition(int32_t* x, int32_t* y, const CGPRect* area) override;
};

// Flies diagonally, each axis turning at the edges.
class CGPFlyerHorzVert final : public CGPFlyerBase
{
public:
    CGPFlyerHorzVert(uint8_t direction, uint8_t curve) : CGPFlyerBase(direction, curve) {}
    bool ComputePosition(int32_t* x, int32_t* y, const CGPRect* area) override;
};

// Flies at an angle: degrees modulo 360 (signed remainder), kept in radians.
class CGPFlyerAngle final : public CGPFlyerBase
{
public:
    CGPFlyerAngle(int16_t degrees, uint8_t direction, uint8_t curve);
    bool ComputePosition(int32_t* x, int32_t* y, const CGPRect* area) override;
    double GetRadians() const { return m_radians; }

private:
    double m_radians;
};
