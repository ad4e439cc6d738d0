#pragma once

#include <cstdint>

#include "gui/richtext/elements/WordElements.h"

class CExTexter;

// The generated elements that live at row level. They answer trait 14 (generated) and
// nothing else (the row ellipsis also trait 7), and are removed before the next layout.

// "..." that ends the last row a row limit allows. An invisible one takes no room.
class CExTextRowEllipsis final : public CExTextWordBase
{
public:
    explicit CExTextRowEllipsis(bool visible) : m_visible(visible ? 1 : 0) {}
    int32_t GetKind() override { return kExKindRowEllipsis; }
    bool HasTrait(int trait) override { return trait == kExTraitGenerated || trait == kExTraitCaretStop; }
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // "..." in the current font, raised by max(3, a tenth of the font height).
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    const char* GetGlyphText() override { return "..."; }
    bool IsVisible() const { return m_visible != 0; }
    // How far above the pen y the dots are drawn for a font height.
    static int32_t RaiseFor(int32_t fontHeight);

private:
    uint8_t m_visible;
};

// The line number of a numbered row, drawn into the number gutter.
class CExTextNumber final : public CExTextElement
{
public:
    explicit CExTextNumber(int32_t number) : m_number(number) {}
    int32_t GetKind() override { return kExKindNumber; }
    bool HasTrait(int trait) override { return trait == kExTraitGenerated; }
    int64_t GetValue() override { return m_number; }
    // Hidden or stopped: nothing unless a number is pending; in a clipped page row it
    // becomes the pending number; else it draws its "num" piece over the row.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    int32_t GetNumber() const { return m_number; }

private:
    int32_t m_number;
};

// The open hyperlink and tooltip a row continues inside: reaching it puts both back into
// the pass.
class CExTextLaster final : public CExTextElement
{
public:
    CExTextLaster(CExTextElement* hyperlink, CExTextElement* tooltip)
        : m_hyperlink(hyperlink), m_tooltip(tooltip)
    {
    }
    int32_t GetKind() override { return kExKindLaster; }
    bool HasTrait(int trait) override { return trait == kExTraitGenerated; }
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Resume(CExFlowInfo* pass) override;
    bool Place(IGPSurface* surface, CExFlowInfo* pass, int32_t& x, int32_t& y) override;
    CExTextElement* GetHyperlink() const { return m_hyperlink; }
    CExTextElement* GetTooltip() const { return m_tooltip; }

private:
    CExTextElement* m_hyperlink; // borrowed
    CExTextElement* m_tooltip;   // borrowed
};

// A page feed: it ends its row, and the rows after it start a new page of a multi-page
// layout. It belongs to the text (it is no generated element: a layout must not delete
// it), and ends its row as a line feed does, so that a row begins with it.
class CExTextPf final : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindPageFeed; }
    bool HasTrait(int trait) override { return trait == kExTraitEndsLine || trait == kExTraitLineFeed; }
    IQXVObject* Clone(uint32_t) override;
};

// When the pass has an open hyperlink or tooltip, inserts a laster holding both after the
// element; true when one was inserted.
bool InsertLasterIfOpen(CExTexter* texter, CExTextElement* element, CExFlowInfo* pass);
