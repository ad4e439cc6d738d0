#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"

class IQXVObject;
class CGPBrush;
class CGPRect;

// A shared grid of sub-brushes (brush kind 3), made by the styles with new, its brushes with
// new[], rows x columns of them row by row. The count word holds the rows in bits 0-5, the
// columns in bits 6-11 and the no-nested-layouts flag in bit 12, counts references in steps
// of kCountStep (bits 14-31) and keeps the over-scroller flag in bit 13; a word of
// kPermanent or more is never counted or freed.
struct CGPBrushGrid
{
    static constexpr uint32_t kRowsMask = 0x3F;
    static constexpr uint32_t kColumnsShift = 6;
    static constexpr uint32_t kColumnsMask = 0xFC0;
    static constexpr uint32_t kNoNestedLayouts = 0x1000;
    static constexpr uint32_t kCountStep = 0x4000;
    static constexpr uint32_t kOverScroller = 0x2000;
    static constexpr uint32_t kPermanent = 0xFFFFC000;

    int GetRows() const { return static_cast<int>(countWord & kRowsMask); }
    int GetColumns() const { return static_cast<int>((countWord & kColumnsMask) >> kColumnsShift); }

    CGPBrush* brushes;  // owned, new[]
    int32_t brushCount; // elements of brushes
    uint32_t countWord;
    uintptr_t gridding;       // what SetGridding stored
    uint16_t rowHeight = 0;   // a fixed row height in pixels, 0 for none
    uint16_t columnWidth = 0; // a fixed column width in pixels, 0 for none
};

// A node of a shared list of inset sub-brushes, made with new.
struct CGPBrushInsetNode;

// A shared list of inset sub-brushes (brush kind 4), made by the styles with new. The count
// word counts references in steps of 2; bit 0 passes SetGridding on to the listed brushes; a
// word of kPermanent or more is never counted or freed.
struct CGPBrushInsetList
{
    static constexpr uint32_t kCountStep = 2;
    static constexpr uint32_t kPassGridding = 1;
    static constexpr uint32_t kPermanent = 0xFFFFFFFE;

    CGPBrushInsetNode* head; // owned
    uint32_t countWord;
};

// What fills an area: a plain value that holds references to its shared data and attached
// object. Flags: bits 0-2 the kind (0 unset, 1 colour with an optional hatch parameter over
// the second colour, 2 gradient, 3 shared grid, 4 shared inset list, 5 object), bits 3-7 a
// 5-bit parameter, bits 8-16 the "is set" marks MergeInto fills by, bit 17 the gridding flag
// and bits 18-31 the count of a brush shared on the heap (1 for every constructed brush).
//
// The shared data of kinds 3-5 has a field of its own, apart from the first colour: a colour
// set on a brush of those kinds can never be taken for a block to release.
class CGPBrush
{
public:
    enum : uint32_t
    {
        kKindMask = 0x7,
        kParamShift = 3,
        kParamMask = 0xF8,
        kColorSet = 0x100,
        kParamSet = 0x200,
        kGradientColorSet = 0x400,
        kColor2Set = 0x800,
        kGradientParamSet = 0x1000,
        kGridSet = 0x2000,
        kInsetListSet = 0x4000,
        kObjectSet = 0x8000,
        kAttachedSet = 0x10000,
        kGridding = 0x20000,
        kShareStep = 0x40000,
        kShareMask = 0xFFFC0000,
    };

    // Kind 1, opaque black on opaque black: flags 0x60001.
    CGPBrush();
    // Kind 1 with the colour set over opaque white: flags 0x60101.
    explicit CGPBrush(uint32_t color);
    CGPBrush(const CGPBrush& other);
    CGPBrush& operator=(const CGPBrush& other);
    ~CGPBrush();

    // Takes kind, gridding flag, attached object and the kind's data of the other (shared
    // data and objects gain a reference); null gives opaque black of kind 1 with no set
    // marks. The brush's own share count stays. The brush itself changes nothing.
    void Assign(const CGPBrush* other);
    // Same kind, attached object and parameter, and by kind the same colours (1, 2) or the
    // same data (3-5).
    bool operator==(const CGPBrush& other) const;
    // Fills in the target what it lacks; see note [brush merge].
    void MergeInto(CGPBrush& target) const;

    uint32_t GetKind() const { return m_flags & kKindMask; }
    bool IsColorSet() const { return (m_flags & kColorSet) != 0; }
    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetParam() const { return (m_flags & kParamMask) >> kParamShift; }
    // The colour of kind 1 or the first gradient colour of kind 2.
    uint32_t GetColor() const { return m_color; }
    uint32_t GetColor2() const { return m_color2; }
    CGPBrushGrid* GetGrid() const;
    CGPBrushInsetList* GetInsetList() const;
    // The object of kind 5, borrowed.
    IQXVObject* GetObject() const;
    // The attached object, borrowed.
    IQXVObject* GetAttached() const { return m_attached.Get(); }

    // Another kind drops the data of the old one.
    void SetKind(uint32_t kind);
    void SetColor(uint32_t color);
    void SetParam(uint32_t param);
    void SetGradientColor(uint32_t color);
    void SetColor2(uint32_t color);
    void SetGradientParam(uint32_t param);
    // Kind 5 holding the object with a reference of its own.
    void SetObject(IQXVObject* object);
    // Holds the object (a reference of its own; null: none) beside the kind's data.
    void SetAttached(IQXVObject* object);
    // Kind 3 or 4 sharing the block (a reference is added unless it is permanent).
    void SetGrid(CGPBrushGrid* grid);
    void SetInsetList(CGPBrushInsetList* list);
    // Releases the kind's shared data or object and clears the first colour; the set marks
    // stay.
    void DropData();
    // With the gridding flag: kind 3 stores the value and the over-scroller flag in its grid;
    // kind 4 passes them to the listed brushes when its list asks for that.
    void SetGridding(uintptr_t value, bool overScroller);

    // A paragraph fill's insets in signed pixels; every other brush keeps them 0. A copy
    // takes them, Assign leaves them, and equal brushes have the same ones.
    void SetInsets(int8_t left, int8_t top, int8_t right, int8_t bottom);
    // Side 0 left, 1 top, 2 right, 3 bottom; 0 for any other side.
    int8_t GetInset(int side) const;
    // Moves each edge of the rectangle in by its inset (out for a negative one).
    void ApplyInsets(CGPRect& rect) const;

    // The count of a brush shared on the heap (made with new): ReleaseShared deletes the
    // brush when it drops the last count.
    void AddRefShared();
    void ReleaseShared();

private:
    // Makes the brush of the kind (3, 4 or 5) holding data with a reference of its own and
    // the mark set; what it held before goes after the new reference was taken.
    void Share(uint32_t kind, void* data, uint32_t mark);

    uint32_t m_color;  // kind 1: the colour; kind 2: the first gradient colour
    uint32_t m_color2; // kinds 1 and 2
    uint32_t m_flags;
    void* m_shared = nullptr; // one count of: kind 3 CGPBrushGrid, 4 CGPBrushInsetList, 5 IQXVObject
    RefPtr<IQXVObject> m_attached;
    int8_t m_insets[4] = {}; // left, top, right, bottom
};

struct CGPBrushInsetNode
{
    int8_t left;
    int8_t top;
    int8_t right;
    int8_t bottom;
    CGPBrush brush;
    CGPBrushInsetNode* next; // owned
};
