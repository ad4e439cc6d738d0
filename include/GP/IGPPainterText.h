#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The painters of the text widgets ("edit" and "static"). The rich-text engine draws the
// glyphs itself and asks the painter for every other mark through IGPPainter::Draw, naming
// the mark under "n" in the parameter bag, and measures bullets and expanders through
// IGPPainter::Measure. These operations read and set the painter's options; text painters
// have no kind number. Colours are 32-bit with alpha in the top byte. User-interface thread
// only.
class IGPPainterText : public IGPPainter
{
public:
    // Whether baselines are drawn.
    virtual bool GetShowBaselines() = 0;
    virtual void SetShowBaselines(bool show) = 0;
    // The baseline colour; setting it also makes baselines use it instead of the text colour.
    virtual uint32_t GetBaselineColor() = 0;
    virtual void SetBaselineColor(uint32_t color) = 0;
    // Two options kept for their owners; the painter does not read them.
    virtual bool GetOption2() = 0;
    virtual void SetOption2(bool on) = 0;
    virtual bool GetOption3() = 0;
    virtual void SetOption3(bool on) = 0;
    // Whether blanks (spaces and line ends) get marks.
    virtual bool GetShowBlankMarks() = 0;
    virtual void SetShowBlankMarks(bool show) = 0;
    // The fill behind list numbers.
    virtual uint32_t GetNumberBackColor() = 0;
    virtual void SetNumberBackColor(uint32_t color) = 0;

protected:
    ~IGPPainterText() = default;
};
