#pragma once

#include <cstdint>

#include "GP/IGPBrushDrawing.h"
#include "GP/IGPImage.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// A brush drawing of an image (counted while the drawing lives), drawn through the
// surface's handier when it has one, else as a bitmap or a vector picture by the image's
// type name. The flag is the alpha byte of drawings into a rectangle. Starts with the
// count it is made with; the count stops at the count word's ceiling.
class CLQBrushDrawingImage final
    : public CLQRefCountImpl<CLQBrushDrawingImage, CLQObjectImpl<IGPBrushDrawing>>
{
public:
    CLQBrushDrawingImage(IGPImage* image, uint8_t alpha, uint32_t count);

    uint8_t GetFlag() override { return m_alpha; }
    void SetFlag(uint8_t flag) override { m_alpha = flag; }
    // The image's size; 0 x 0 without one.
    void GetSize(IGPSurface* surface, int* width, int* height) override;
    void DrawAt(IGPSurface* surface, int x, int y) override;
    void DrawInRect(IGPSurface* surface, const CGPRect* rect) override;

    uint32_t GetCount() const { return m_count.GetCount(); }

private:
    friend CLQRefCountImpl;
    ~CLQBrushDrawingImage() = default;

    CLQRefCount m_count;
    uint8_t m_alpha;
    RefPtr<IGPImage> m_image;
};
