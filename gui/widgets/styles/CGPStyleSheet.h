#pragma once

#include <cstdint>

#include "GP/IGPBrushStyle.h"
#include "GP/IGPFontStyle.h"
#include "GP/IGPStyleSheet.h"
#include "common/object/RefPtr.h"

class CGPStyleSheetStack;

// A style sheet holding one reference to each style it is given.
class CGPStyleSheet final : public IGPStyleSheet
{
public:
    // Bits of the mask Push answers and Pop takes.
    static constexpr uint8_t kFontPushed = 1;
    static constexpr uint8_t kBrushPushed = 2;

    IGPFontStyle* GetFontStyle() override { return m_font.Get(); }
    void SetFontStyle(IGPFontStyle* style) override { m_font = RefPtr<IGPFontStyle>(style); }
    IGPBrushStyle* GetBrushStyle() override { return m_brush.Get(); }
    void SetBrushStyle(IGPBrushStyle* style) override { m_brush = RefPtr<IGPBrushStyle>(style); }

    // Pushes the styles that are set onto the stack and answers which were pushed; 0 for a
    // null stack.
    [[nodiscard]] uint8_t Push(CGPStyleSheetStack* stack);
    // Pops what the mask of the matching Push says; a null stack does nothing.
    void Pop(CGPStyleSheetStack* stack, uint8_t mask);

private:
    RefPtr<IGPFontStyle> m_font;
    RefPtr<IGPBrushStyle> m_brush;
};
