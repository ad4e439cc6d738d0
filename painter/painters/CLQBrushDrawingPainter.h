#pragma once

#include <cstdint>

#include "GP/IGPBrushDrawing.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// A brush drawing of a painter, drawn with an empty paint context. The painter is not
// counted (painters are not): its owner keeps it alive while the drawing lives. Its size is
// the painter's measure, asked once and kept. The flag is always false. Starts with the
// count it is made with; the count stops at the count word's ceiling.
class CLQBrushDrawingPainter final
    : public CLQRefCountImpl<CLQBrushDrawingPainter, CLQObjectImpl<IGPBrushDrawing>>
{
public:
    CLQBrushDrawingPainter(IGPPainter* painter, uint32_t count);

    uint8_t GetFlag() override { return 0; }
    // The flag of a painter drawing is not kept.
    void SetFlag(uint8_t) override {}
    void GetSize(IGPSurface* surface, int* width, int* height) override;
    void DrawAt(IGPSurface* surface, int x, int y) override;
    void DrawInRect(IGPSurface* surface, const CGPRect* rect) override;

    uint32_t GetCount() const { return m_count.GetCount(); }

private:
    friend CLQRefCountImpl;
    ~CLQBrushDrawingPainter() = default;

    CLQRefCount m_count;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_measured = false;
    IGPPainter* m_painter; // not owned, not counted; may be null
};
