#pragma once

#include <cstdint>

#include "common/containers/CObjectStack.h"

class CExFontBase;
class CGPFont;
class IGPSurface;

// The per-kind attribute stacks of one pass: an attribute element pushes itself on the
// stack of its kind when it is applied, and a CExFontEnd of that kind pops it and puts the
// enclosing value back (see note [closing an attribute]). The stacks borrow the elements
// for the pass only.
class CExAttributeStacks
{
public:
    static constexpr int32_t kKindCount = 23; // kinds 0-22
    // Key of the attributes of the text; a hyperlink pushes its temporaries with key 2.
    static constexpr uint8_t kTextKey = 0;
    static constexpr uint8_t kLinkKey = 2;

    CExAttributeStacks() = default;
    // Deletes the hyperlink temporaries still open: a draw may stop inside a link, or a
    // link may have no end.
    ~CExAttributeStacks();
    CExAttributeStacks(const CExAttributeStacks&) = delete;
    CExAttributeStacks& operator=(const CExAttributeStacks&) = delete;

    // The factors that the layout may set; the packet and the scale multiply by them.
    float GetHorizontalFactor() const { return m_horizontalFactor; }
    float GetVerticalFactor() const { return m_verticalFactor; }
    void SetFactors(float horizontal, float vertical);
    // The packet's font, set when the packet is applied; borrowed, null before.
    const CGPFont* GetBaseFont() const { return m_baseFont; }
    void SetBaseFont(const CGPFont* font) { m_baseFont = font; }

    static bool IsStackedKind(int32_t kind) { return kind >= 0 && kind < kKindCount; }
    // False when the kind has no stack or memory ran out.
    bool Push(int32_t kind, CExFontBase* element, uint8_t key);
    // The topmost element of the kind, or null.
    CExFontBase* Peek(int32_t kind) const;
    // Closes the topmost attribute of the kind pushed with the key, applies what is now in
    // force to the font and answers its font height. With deleteClosed the closed element
    // is deleted (the temporaries of a hyperlink). A kind outside 0-22 closes nothing.
    int32_t Close(IGPSurface* surface, CGPFont* font, int32_t kind, uint8_t key, bool deleteClosed);

private:
    int32_t ApplyNeutral(IGPSurface* surface, CGPFont* font, int32_t kind, CExFontBase* closed);

    float m_horizontalFactor = 1.0F;
    float m_verticalFactor = 1.0F;
    const CGPFont* m_baseFont = nullptr; // borrowed from the packet
    CObjectStack m_stacks[kKindCount];
};
