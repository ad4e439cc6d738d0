#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/blocks/IGPTextBlock.h"
#include "gui/richtext/blocks/IGPTextUnblock.h"
#include "gui/richtext/elements/CExTextElement.h"

class IGPTextObjectPlacer;

// A block of text shown over a box: the rows from the block to its end are collected as
// rectangles while they are laid out, and the block's seat is placed over their area when
// the layout closes (see note [blocks] in CExBlockState.cpp). The mark takes no room unless
// its width is set to take room.
class CExTextBlock : public CExTextElement
{
public:
    static constexpr uint8_t kFixedRight = 0x01;
    static constexpr uint8_t kTakesRoom = 0x02;
    // How a row ellipsis cut the mark's row (see note [blocks] in CExBlockState.cpp).
    enum class Closing : uint8_t
    {
        Uncut = 0,  // a row the ellipsis left alone
        Hidden = 1, // a row the ellipsis hid
        Shown = 2,  // a row after the ellipsis that stays shown
    };

    // The seat gets one reference; a new block is placed over the union of its rectangles.
    CExTextBlock(IGPWidgetSeatImpl* seat, uint8_t placement);
    CExTextBlock(const CExTextBlock& other);
    CExTextBlock& operator=(const CExTextBlock&) = delete;
    ~CExTextBlock() override;

    int32_t GetKind() override { return kExKindBlock; }
    IQXVObject* GetSeatObject() override;
    IQXVObject* Clone(uint32_t) override;
    // What the mark reports: its width when it takes room, else nothing.
    int32_t GetWidth() override { return TakesRoom() ? m_width : 0; }
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;

    // The host's face of the block, borrowed from it.
    IGPTextBlock* GetFace() { return &m_face; }

    IGPWidgetSeatImpl* GetSeat() const { return m_seat; }
    uint8_t GetPlacement() const { return m_placement; }
    void SetPlacement(uint8_t placement) { m_placement = placement; }
    bool IsFixedRight() const { return (m_options & kFixedRight) != 0; }
    void SetFixedRight(bool fixed);
    bool TakesRoom() const { return (m_options & kTakesRoom) != 0; }
    Closing GetClosing() const;
    void SetClosing(Closing closing);
    void SetMargins(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
    uint8_t GetBlockWidth() const { return m_width; }
    void SetBlockWidth(uint8_t width, bool takesRoom);
    uint8_t GetGap() const { return m_gap; }
    void SetGap(uint8_t gap) { m_gap = gap; }
    uint32_t GetValue32() const { return m_value; }
    void SetValue32(uint32_t value) { m_value = value; }

    // The rectangles of the rows the block covers, in flow coordinates.
    std::vector<CGPRect>& GetRects() { return m_rects; }
    // The area the seat is placed over: the span (placement 2 with several rectangles) or
    // the union of the rectangles, normalised, moved right by the gutter and shrunk by the
    // margins. The rectangles are dropped unless the placement keeps them.
    CGPRect TakeArea(int32_t gutterWidth);
    // Places the seat over the area when the block is placed at all; answers the area.
    virtual CGPRect PlaceOver(IGPTextObjectPlacer* placer, int32_t gutterWidth, int32_t totalHeight);

protected:
    // The seat drawn over its placed area, when there is one to draw, and put there for
    // input: the area moves with the text when its alignment moves it in the rectangle.
    void DrawSeat(IGPSurface* surface, CEtDrawInfo* pass);

private:
    template <typename Face> class FaceOf final : public Face
    {
    public:
        explicit FaceOf(CExTextBlock* block) : m_block(block) {}
        IGPWidgetSeatImpl* GetSeat() override { return m_block->GetSeat(); }
        uint8_t GetPlacement() override { return m_block->GetPlacement(); }
        void SetPlacement(uint8_t placement) override { m_block->SetPlacement(placement); }
        bool IsFixedRight() override { return m_block->IsFixedRight(); }
        void SetFixedRight(bool fixed) override { m_block->SetFixedRight(fixed); }
        void SetMargins(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) override
        {
            m_block->SetMargins(left, top, right, bottom);
        }
        void SetMargins2(uint8_t horizontal, uint8_t vertical) override
        {
            m_block->SetMargins(horizontal, vertical, horizontal, vertical);
        }
        uint8_t GetWidth() override { return m_block->GetBlockWidth(); }
        void SetWidth(uint8_t width, bool takesRoom) override { m_block->SetBlockWidth(width, takesRoom); }
        uint8_t GetGap() override { return m_block->GetGap(); }
        void SetGap(uint8_t gap) override { m_block->SetGap(gap); }

    private:
        CExTextBlock* m_block; // the block holding this face
    };

    friend class CExTextUnblock;

    IGPWidgetSeatImpl* m_seat; // one reference
    uint8_t m_placement;
    uint8_t m_options = 0; // kFixedRight, kTakesRoom, the closing in bits 2-3
    uint8_t m_width = 0;
    uint8_t m_gap = 0;
    uint8_t m_margins[4] = {0, 0, 0, 0}; // left, top, right, bottom
    uint32_t m_value = 0;
    std::vector<CGPRect> m_rects;
    CGPRect m_area; // where the last layout placed the seat, in flow coordinates
    FaceOf<IGPTextBlock> m_face{this};
};

// The end of a block: closes the innermost open block and may place a second object at
// the bottom-left of the area.
class CExTextUnblock final : public CExTextBlock
{
public:
    // The seat and the object get one reference each; a new end is not placed.
    CExTextUnblock(IGPWidgetSeatImpl* seat, IQXVObject* object);
    CExTextUnblock(const CExTextUnblock& other);

    int32_t GetKind() override { return kExKindUnblock; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    CGPRect PlaceOver(IGPTextObjectPlacer* placer, int32_t gutterWidth, int32_t totalHeight) override;

    IGPTextUnblock* GetEndFace() { return &m_endFace; }
    IQXVObject* GetObject() const { return m_object.Get(); }

private:
    RefPtr<IQXVObject> m_object;
    FaceOf<IGPTextUnblock> m_endFace{this};
};
