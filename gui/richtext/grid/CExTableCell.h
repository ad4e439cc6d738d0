#pragma once

#include <cstdint>

#include "gui/richtext/grid/CExTableElem.h"

class CExTable;
class CExTableCellTexter;
class CGPRect;
class IGPPainter;
class IGPPainterExTable;
class IGPSurface;
struct CExTableCellDrawInfo;

// One cell: four edge values, alignments, a border word, a fill and its content, either a
// rich texter (owned) or an object (one reference).
//
// Flags: bits 0-15 the edge values left, top, right, bottom (4 bits each); 16-19 horizontal
// and 20-23 vertical alignment (0 inherits); 24 the content is an object; 25-26 the fill
// kind; 27 a fill was set by the fill setter; 28 the cell has its own border word.
class CExTableCell final : public CExTableElem
{
public:
    static constexpr uint32_t kHAlignShift = 16;
    static constexpr uint32_t kVAlignShift = 20;
    static constexpr uint32_t kObjectContent = 1u << 24;
    static constexpr uint32_t kFillKindShift = 25;
    static constexpr uint32_t kFillKindMask = 3u << 25;
    static constexpr uint32_t kFillSet = 1u << 27;
    static constexpr uint32_t kOwnBorder = 1u << 28;

    CExTableCell() = default;
    // Releases the fill, then the object or the texter.
    ~CExTableCell() override;

    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    // Edges in the order left, top, right, bottom; each kept to 4 bits.
    void GetEdges(uint8_t edges[4]) const;
    void SetEdges(const uint8_t edges[4]);
    uint8_t GetHAlign() const { return static_cast<uint8_t>((m_flags >> kHAlignShift) & 0x0F); }
    uint8_t GetVAlign() const { return static_cast<uint8_t>((m_flags >> kVAlignShift) & 0x0F); }
    void SetHAlign(uint8_t align);
    void SetVAlign(uint8_t align);

    uint32_t GetBorder() const { return m_border; }
    void SetBorder(uint32_t border) { m_border = border; }
    uintptr_t& Fill() { return m_fill; }
    uint8_t GetFillKind() const { return static_cast<uint8_t>((m_flags & kFillKindMask) >> kFillKindShift); }
    void SetFillKind(uint8_t kind);

    // Null when the content is an object.
    CExTableCellTexter* GetTexter() const;
    // Null when the content is a texter or empty.
    IQXVObject* GetObject() const;
    // The texter, made when the content is empty; null for an object or when memory runs out.
    CExTableCellTexter* EnsureTexter();
    // Deletes a texter that holds no text.
    void DropEmptyTexter();
    // Releases an object content and makes sure of a texter, to which the text is appended.
    void SetText(const char* text);
    // The same object again does nothing; else the old content goes and the object is kept
    // with a reference of its own.
    void SetObject(IQXVObject* object);

    // Background, content and edit frame of the cell in the rectangle; sets info.editing.
    void Draw(CExTable* grid, IGPPainterExTable* painter, IGPSurface* surface, const CGPRect& rect,
              CExTableCellDrawInfo& info);
    // A row's or column's cell painter draws into the rectangle with a paint context whose
    // widget is the cell widget (when that is a widget) and whose item is a string value
    // (IBDValue, kind 12) with the text, or null for an empty cell. Nothing without painter
    // or surface.
    static void DrawWithCellPainter(IGPPainter* painter, IGPSurface* surface, const CGPRect& rect,
                                    IQXVObject* cellWidget, const char* text);

private:
    void DropContent();

    uint32_t m_flags = 0;
    uint32_t m_border = 0;
    uintptr_t m_fill = 0; // by the fill kind: colour bytes, an owned brush or a referenced object
    union {
        CExTableCellTexter* texter; // owned
        IQXVObject* object;         // one reference, with kObjectContent
    } m_content = {nullptr};
};
