#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/core/CLQWidgetRect.h"

class CGPFont;
struct WidgetTextRange;

// What a character hit asks: the axis (0 horizontal, 1 vertical), where the word box
// starts on it and the point on it.
struct WordboxHit
{
    uint8_t axis = 0;
    int32_t origin = 0;
    int32_t point = 0;
};

// A light text widget: one text in one font, with no text engine behind it. It measures
// and draws the whole text, or the part a context's range selects, and finds the character
// boundary under a point. See note [word box] in CLQWordbox.cpp. Counted as the widget
// base; user-interface thread only.
class CLQWordbox : public CLQWidgetRect
{
public:
    explicit CLQWordbox(uint32_t initialCount) : CLQWidgetRect(initialCount) {}

    // IQXVObject: a copy with its own copy of the text.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // The part (or the whole text) measured with the word box's font; always true.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The part drawn in the rectangle, aligned by the seat (centred without one).
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect: the measured size on the axis (the cached one, or the one a wrapping
    // layout's trial keeps in its current break point), never below 0.
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // Replaces the text with a copy; null leaves none. The cached size is dropped.
    void SetText(const char* text);
    // Borrowed until the text changes; null without one.
    const char* GetText() const { return m_hasText ? m_text.c_str() : nullptr; }
    // The word box's own font, null for the plain word box; borrowed for the widget's life.
    CGPFont* GetFont() override { return nullptr; }
    // See note [word box]: true and *boundary set when the point lies after a character
    // boundary above 0 inside the text; false otherwise (*boundary untouched).
    bool HitCharacter(const WordboxHit* hit, int32_t* boundary);
    // The text measurer of a context without one and of the character hit: the widget's
    // window surface; null outside a window (nothing is measured then).
    virtual IGPSurface* GetDefaultMeasurer() { return GetSurface(); }

protected:
    CLQWordbox(CLQWordbox& source, uint32_t initialCount);
    ~CLQWordbox() override = default;

private:
    // The font of one measure or draw: the widget's font, completed by the state's style
    // sheets and scaled to the smaller scale byte.
    void PrepareFont(CGPFont* font, WidgetStateRecord* state, const uint8_t scale[2]);
    // The text the range selects, copied into scratch; the whole text (not copied) without
    // a range. Borrowed until the text or scratch changes.
    const char* TextPart(const WidgetTextRange* range, std::string* scratch) const;
    // The measure of the first count characters with the widget's own font.
    int32_t PrefixExtent(IGPSurface* measurer, const CGPFont* font, int32_t count, uint8_t axis) const;
    CGPPoint ArrangedSize(ArrangeContext* context);

    std::string m_text;
    bool m_hasText = false;
    int32_t m_length = 0; // characters (UTF-8 code points) of m_text
};

// A word box with a font of its own, made on first use and deleted with the widget.
class CLQWordboxWithFont : public CLQWordbox
{
public:
    explicit CLQWordboxWithFont(uint32_t initialCount);

    // A copy with its own copies of the text and, when the source has one, of the font.
    IQXVObject* Clone(uint32_t word) override;
    // Made on first use; null only when memory runs out.
    CGPFont* GetFont() override;

protected:
    CLQWordboxWithFont(CLQWordboxWithFont& source, uint32_t initialCount);
    ~CLQWordboxWithFont() override;

private:
    std::unique_ptr<CGPFont> m_font;
};
