#pragma once

#include "GP/IGPPainterImage.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The image painter: see IGPPainterImage. The picture is the context item; without one
// nothing is drawn. Alignment comes from the bytes "horz_align" and "vert_align" (1 and 1
// without a bag): 2 centres, 3 aligns to the right (bottom), 7 centres only a picture
// smaller than the rectangle, anything else keeps the left (top) side.
class CLQImagePainterDefault final : public CLQPainterImpl<IGPPainterImage>
{
public:
    CLQImagePainterDefault() : CLQPainterImpl("image", "image") {}

    int32_t GetKind() override { return 1010; }
    void SetModeAndSlices(uint8_t mode, int32_t firstSlice, int32_t middleSlice) override;
    int8_t GetGrey() override { return m_grey; }
    void SetGrey(int32_t level) override;
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    // The destination of the picture: the rectangle with the alignment of the modes that
    // keep the picture's size along each axis.
    CGPRect AlignedDestination(const CGPRect& rect, PainterContext* context, int32_t width,
                               int32_t height) const;
    void DrawSliced(IGPSurface& surface, IGPImage* image, CGPRect destination, int32_t width,
                    int32_t height) const;

    uint8_t m_mode = 0;
    int8_t m_grey = -1;
    int32_t m_firstSlice = -1;
    int32_t m_middleSlice = 0;
};
