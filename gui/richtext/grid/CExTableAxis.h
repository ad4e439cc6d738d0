#pragma once

#include <cstdint>

#include "gui/richtext/grid/CExTableElem.h"

class CExTableOpenshut;
class IGPPainter;
class IGPWidget2;

// A row or a column of the grid. Its colour index lives in the element until the first
// cell widget or cell painter is set; from then on in the extension record, which is kept.
class CExTableAxis : public CExTableElem
{
public:
    static constexpr uint16_t kAlignShift = 8;
    static constexpr uint16_t kAlignMask = 0x0F00;
    static constexpr uint16_t kHasExtension = 0x1000;
    static constexpr uint16_t kDefaultSize = 0xFFFF; // the axis default applies

    CExTableAxis() = default;
    // Drops the axis's entries from the shared colour table, then releases the cell widget
    // and the cell painter.
    ~CExTableAxis() override;

    bool IsTypeOf(int type) override { return type == 2; }

    // The alignment of the row (vertical) or column (horizontal); 0 inherits from the grid.
    uint8_t GetAlign() const { return static_cast<uint8_t>((m_flags & kAlignMask) >> kAlignShift); }
    void SetAlign(uint8_t align);
    // Pixels; kDefaultSize when the axis default applies.
    uint16_t GetSize() const { return m_size; }

    uint8_t GetColorIndex() const;
    void SetColorIndex(uint8_t index);

    // The cell widget, borrowed; null without an extension (the painter is then not written).
    IQXVObject* GetCellObjects(IGPPainter** painter) const;
    // Both kept with a reference of their own; false when the extension cannot be made.
    bool SetCellObjects(IQXVObject* widget, IGPPainter* painter);

    // A group head carries an expand button in its extension. The new button replaces one
    // already there; null when the extension or the button cannot be made.
    CExTableOpenshut* CreateGroupButton(IGPWidget2* owner, IQXVObject* buttonWidget, uint8_t indent);
    void RemoveGroupButton();
    // Borrowed; null when the element heads no group.
    CExTableOpenshut* GetGroupButton() const;
    // True without a button, else the button's state.
    bool IsGroupOpen() const;
    // The button's indent, 0 without a button.
    uint8_t GetGroupIndent() const;
    // The widget standing for the button (borrowed, may be null); hasButton may be null.
    IQXVObject* GetGroupButtonWidget(bool* hasButton) const;

private:
    // Only the axis table sets sizes: it keeps the indexes that have one.
    friend class CExTableAxises;
    void SetSize(uint16_t size) { m_size = size; }

    struct Extension
    {
        uint8_t colorIndex = 0;
        IQXVObject* cellWidget = nullptr;        // one reference
        IGPPainter* cellPainter = nullptr;       // one reference
        CExTableOpenshut* groupButton = nullptr; // one reference
    };

    Extension* EnsureExtension();

    uint16_t m_flags = 0;
    uint16_t m_size = kDefaultSize;
    union {
        uint8_t colorIndex;
        Extension* extension; // owned, with kHasExtension
    } m_color = {0};
};

// A column is an axis and nothing more.
class CExTableColumn final : public CExTableAxis
{
};
