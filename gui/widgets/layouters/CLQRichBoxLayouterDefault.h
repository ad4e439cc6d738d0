#pragma once

#include <cstdint>
#include <vector>

#include "GP/IGPLayouterBox.h"
#include "common/graphics/CGPPoint.h"

// What a rich box widget offers its layouter besides its seats: the length its text holder
// makes available and its size holder. Borrowed for the call.
class IGPRichBoxHost
{
public:
    // The available length along the direction (0 horizontal); below 1 for none.
    virtual int32_t GetAvailableLength(uint8_t direction) = 0;
    virtual CGPPoint GetHeldSize() = 0;
    virtual void SetHeldSize(const CGPPoint& size) = 0;

protected:
    ~IGPRichBoxHost() = default;
};

// The wrap settings a rich box owns and hands its layouter through BoxLayouterParams::wrap.
struct RichBoxWrap
{
    // 0 one line; 1 a fixed number of children per line; 2 wrap at a length; 3 wrap at a
    // length, asking a child that does not fit whether it can split.
    uint8_t mode = 0;
    // Bit 0: the line table is valid (set by measuring, cleared by the vertical pass); bit 1:
    // spread the spare cross length over the lines; bit 2: over the gaps between them only,
    // each line's share after it.
    uint8_t flags = 0;
    int16_t lineInterval = 0;
    // Mode 1: children per line (below 1 counts as 1); modes 2 and 3: the line length (below
    // 1: the available length).
    int32_t limit = 0;
    // Written by measuring.
    int32_t lineCount = 0;
    // One cross length per line and a trailing 0, made anew by each vertical pass; lengths
    // beyond 65,535 are kept as 65,535.
    std::vector<uint16_t> lineLengths;
    // Per line the largest leading (bits 16-23) and trailing (bits 0-7) reserve across.
    std::vector<uint32_t> lineReserves;
    IGPRichBoxHost* host = nullptr; // borrowed: the rich box itself
};

inline constexpr uint8_t kRichBoxLinesValid = 1;
inline constexpr uint8_t kRichBoxSpread = 2;
inline constexpr uint8_t kRichBoxSpreadBetween = 4;

// Where line building put each child and how the lines came out, in the row's orientation
// (along the direction, then across it).
struct RichBoxLines
{
    struct Placed
    {
        IGPWidgetSeatImpl* seat;
        int32_t line;
        int32_t position;
        int32_t crossOffset;
        // How far obstacles pushed the child along, counted from its line's start.
        int32_t skip;
    };
    struct Line
    {
        int32_t length;
        int32_t cross;
        uint8_t leading;
        uint8_t trailing;
    };
    std::vector<Placed> placed;
    std::vector<Line> lines;
    int32_t length = 0;
    int32_t cross = 0;
};

// The layouter of the rich box: children flow along its direction and wrap into further
// lines; see note [rich box lines] in the .cpp. Stateless; the box that makes it frees it.
class CLQRichBoxLayouterDefault final : public IGPLayouterBox
{
public:
    void* GetInfo() override { return nullptr; }
    void Measure(IGPWidgetImpl* box, ArrangeContext* frame, int32_t* width, int32_t* height,
                 BoxLayouterParams* params) override;
    bool LocateAt(IGPWidgetImpl* box, BoxLayouterParams* params, LayouterLocateRecord* record) override;
    int32_t ArrangeHorz(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeVert(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                        ArrangeContext* context, ArrangeContext* pass) override;

    // Builds the lines for the available length and answers the wrapped size (width and
    // height); stores the line count and reserves in the wrap settings and marks the table
    // valid. lines (may be null) gets the placements.
    static void MeasureWrapped(IGPWidgetImpl* box, ArrangeContext* frame, int32_t* width, int32_t* height,
                               BoxLayouterParams* params, int32_t available, RichBoxLines* lines = nullptr);
    // The share of the spare cross length each line gets (before it, or after it with the
    // spread-between flag); all 0 without the spread flag or with nothing to share among.
    static std::vector<int32_t> SpreadSpare(int32_t spare, int32_t lineCount, uint8_t flags);
    // Lays out one line, given an iterator over its seats: along it the seats flow as a box
    // row, across they are stacked in the line inset by its reserves.
    static void LayoutLine(IQXVObjectIterator* lineSeats, const RichBoxLines::Line& line, uint8_t direction,
                           const CGPRect& rect, ArrangeContext* context, const BoxLayouterParams& params);
};
