#pragma once

#include <cstdint>
#include <span>

#include "GP/ForwardGP.h"

class IBDPropBag;

// What the text painters share: their options and colours, and the drawing and measuring of
// the marks the rich-text engine asks for by name (see the table in the .cpp). The context's
// item is the element's drawing object: its CGPFont for text-coloured marks, its CGPBrush for
// shading and covers, its CGPPen for borders; a mark that needs it draws nothing without it.
// User-interface thread only.
class CLQTextPainterBase
{
public:
    // Option bits.
    static constexpr uint32_t kShowBaselines = 1u << 0;
    static constexpr uint32_t kOwnBaselineColor = 1u << 1;
    static constexpr uint32_t kOption2 = 1u << 2;
    static constexpr uint32_t kOption3 = 1u << 3;
    static constexpr uint32_t kShowBlankMarks = 1u << 4;

    // One mark: the name the engine sends under "n" and how it is drawn.
    struct Mark;
    using MarkDrawer = void (*)(const CLQTextPainterBase& base, const Mark& mark);
    struct MarkEntry
    {
        const char* name;
        MarkDrawer draw;
        // The option without which the mark draws nothing (0: none). Checked before anything
        // is set up: an editor sends a blank mark for every space of the text.
        uint32_t option = 0;
    };
    // The marks by name, sorted for the lookup.
    static std::span<const MarkEntry> GetMarkTable();

    // The mark's name under "n"; null without a context, a bag or a name.
    static const char* MarkName(const PainterContext* context);

    bool HasOption(uint32_t bit) const { return (m_options & bit) != 0; }
    void SetOption(uint32_t bit, bool on);
    uint32_t GetBaselineColor() const { return m_baselineColor; }
    // Baselines use this colour from now on instead of the element's text colour.
    void SetBaselineColor(uint32_t color);
    uint32_t GetNumberBackColor() const { return m_numberBackColor; }
    void SetNumberBackColor(uint32_t color) { m_numberBackColor = color; }
    uint32_t GetNumberRuleColor() const { return m_numberRuleColor; }

    // Draws the mark of that name into the rectangle; a null or unknown name draws nothing.
    // The painter is handed to objects that draw themselves ("body"). Every argument is
    // borrowed; the context holds the bag.
    void DrawMark(IGPSurface* surface, const CGPRect& rect, PainterContext& context, const char* name,
                  IGPPainter* painter) const;
    // Sets the size of a bullet or an expander; other names leave both values untouched.
    void MeasureMark(IGPSurface* surface, int* width, int* height, const PainterContext& context,
                     const char* name) const;

private:
    uint32_t m_options = 0;
    uint32_t m_baselineColor = 0;
    uint32_t m_numberBackColor = 0xFFA8A8A8;
    uint32_t m_numberRuleColor = 0xFF00A800;
};

// C', the light grey of a text colour that blank marks and disabled expanders use.
uint32_t TextMarkGrey(uint32_t color);
