#pragma once

#include <cstdint>

#include "GP/IGPPainterBackground.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQPainterStyleBrush.h"

// What the background painters share: the kind, the brush style and the two flags. Made
// with no brush style, using gridding and opaque. Its kind and type name are "background".
class CLQBackgroundPainterBase : public CLQPainterImpl<IGPPainterBackground>, protected CLQPainterStyleBrush
{
public:
    CLQBackgroundPainterBase();

    int32_t GetKind() override;
    void SetOpaque(bool opaque) override;
    CGPBrush* GetNormalBrush() override;
    IGPBrushStyle* GetBrushStyle() override;
    void SetBrushStyle(IGPBrushStyle* style) override;
    bool GetUseGridding() override;
    void SetUseGridding(bool use) override;
    bool IsOpaque(IGPWidget* widget) override;

protected:
    bool m_useGridding = true;
    bool m_opaque = true;
};
