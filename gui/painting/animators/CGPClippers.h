#pragma once

#include <cstdint>

#include "gui/painting/animators/CGPClipperBase.h"

// The four clippers: how each grows its clip over the run (see note [clips] in
// CGPClippers.cpp). Made by the animator factory with one reference.

// Grows from the left edge to the right.
class CGPClipperHorz final : public CGPClipperBase
{
public:
    CGPClipperHorz(uint8_t direction, uint8_t curve) : CGPClipperBase(direction, curve) {}
    void ComputeClip(CGPRect* rect) override;
};

// Grows from the top edge down.
class CGPClipperVert final : public CGPClipperBase
{
public:
    CGPClipperVert(uint8_t direction, uint8_t curve) : CGPClipperBase(direction, curve) {}
    void ComputeClip(CGPRect* rect) override;
};

// Grows about the top-left corner until it covers the piece.
class CGPClipperHorzVert final : public CGPClipperBase
{
public:
    CGPClipperHorzVert(uint8_t direction, uint8_t curve) : CGPClipperBase(direction, curve) {}
    void ComputeClip(CGPRect* rect) override;
};

// Grows about the centre until it covers the piece; circle (the switch bit) keeps both
// half-axes equal.
class CGPClipperEllipse final : public CGPClipperBase
{
public:
    CGPClipperEllipse(uint8_t direction, uint8_t curve, bool circle);
    void ComputeClip(CGPRect* rect) override;
};
