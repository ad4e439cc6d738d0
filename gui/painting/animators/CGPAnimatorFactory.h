/*
 * Hands out the parts of an animation: flyers move a piece's rectangle, clippers limit where it is
 * drawn, faders set its alphas, and a group chains several on one frame. The counting core under
 * the single animators starts with 0 frames per run and a repeat count of 1, and with those values
 * its first step already finishes the run.
 */
#pragma once

#include <cstdint>

#include "GP/IGPAnimatorFactory.h"

// The toolkit's animator factory: each operation makes one animator with the caller's
// reference, or answers null when memory runs out. No state of its own.
class CGPAnimatorFactory final : public IGPAnimatorFactory
{
public:
    IGPAnimators* CreateAnimators() override;
    IGPFlyer* CreateFlyerHorz(uint8_t direction, uint8_t curve) override;
    IGPFlyer* CreateFlyerVert(uint8_t direction, uint8_t curve) override;
    IGPFlyer* CreateFlyerHorzVert(uint8_t direction, uint8_t curve) override;
    IGPFlyer* CreateFlyerAngle(int16_t degrees, uint8_t direction, uint8_t curve) override;
    IGPClipper* CreateClipperHorz(uint8_t direction, uint8_t curve) override;
    IGPClipper* CreateClipperVert(uint8_t direction, uint8_t curve) override;
    IGPClipper* CreateClipperHorzVert(uint8_t direction, uint8_t curve) override;
    // With circle set both half-axes ease towards half the diagonal, so a 30 by 40 piece heads for
    // 25 and 25; otherwise for 21 and 28.
    IGPClipper* CreateClipperEllipse(uint8_t direction, uint8_t curve, bool circle) override;
    IGPFader* CreateFader(uint8_t direction, uint8_t curve) override;
    IGPFader* CreateFaderHorz(uint8_t direction, uint8_t curve) override;
    IGPFader* CreateFaderVert(uint8_t direction, uint8_t curve) override;
    IGPTransformer* CreateTransformerTransplate(uint8_t direction, uint8_t curve, uint8_t type) override;
    IGPTransformer* CreateTransformerScale(uint8_t direction, uint8_t curve, uint8_t mode) override;
    IGPTransformer* CreateTransformerZoom(uint8_t direction, uint8_t curve, uint8_t mode) override;
    IGPTransformer* CreateTransformerRotate(uint8_t direction, uint8_t curve) override;
};
