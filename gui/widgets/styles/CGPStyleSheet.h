#pragma once

#include "GP/IGPBrushStyle.h"
#include "GP/IGPFontStyle.h"
#include "GP/IGPStyleSheet.h"
#include "common/object/RefPtr.h"

// A style sheet holding one reference to each style it is given.
class CGPStyleSheet final : public IGPStyleSheet
{
public:
    IGPFontStyle* GetFontStyle() override { return m_font.Get(); }
    void SetFontStyle(IGPFontStyle* style) override { m_font = RefPtr<IGPFontStyle>(style); }
    IGPBrushStyle* GetBrushStyle() override { return m_brush.Get(); }
    void SetBrushStyle(IGPBrushStyle* style) override { m_brush = RefPtr<IGPBrushStyle>(style); }

private:
    RefPtr<IGPFontStyle> m_font;
    RefPtr<IGPBrushStyle> m_brush;
};
