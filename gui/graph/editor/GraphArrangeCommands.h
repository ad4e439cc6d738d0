#pragma once

#include "gui/graph/editor/CGraphCommand.h"

class CGPRect;

// Modes shared by the arranging commands; 6 means "leave alone" for grid, size and spacing.
constexpr uint8_t kGraphArrangeNone = 6;

// Aligns the selected objects with the current one: mode 1 left (top), 2 and 7 centre,
// 3 right (bottom), else nothing, horizontally and vertically. Entries are the moves.
class CGraphCommandAlign final : public CGraphCommandObjParams
{
public:
    CGraphCommandAlign(IGPGraphObject* layer, bool collect, uint8_t horizontal, uint8_t vertical);

private:
    ~CGraphCommandAlign() override = default;
    void DoOne(IGPGraphObject* object, int32_t a, int32_t b) override;
    void UndoOne(IGPGraphObject* object, int32_t a, int32_t b) override;
};

// Puts the top-left corners of the selected objects on the grid: mode 0 x only, 1 y only,
// 6 nothing, else both. Entries are the remainders, taken the way the grid lies (see note
// [grid remainder]) and removed by Do.
class CGraphCommandAlignToGrid final : public CGraphCommandObjParams
{
public:
    CGraphCommandAlignToGrid(IGPGraphObject* layer, bool collect, uint8_t mode, int32_t stepX, int32_t stepY);
    // Appends the entry of one more object, when it is off the grid.
    void AddObject(IGPGraphObject* object) override;

private:
    ~CGraphCommandAlignToGrid() override = default;
    void DoOne(IGPGraphObject* object, int32_t a, int32_t b) override;
    void UndoOne(IGPGraphObject* object, int32_t a, int32_t b) override;

    uint8_t m_mode;
    int32_t m_stepX; // at least 1
    int32_t m_stepY;
};

// Gives the selected objects the current object's width (mode 0), height (1) or both;
// entries are the growths.
class CGraphCommandSameSize final : public CGraphCommandObjParams
{
public:
    CGraphCommandSameSize(IGPGraphObject* layer, bool collect, uint8_t mode);

private:
    ~CGraphCommandSameSize() override = default;
    void DoOne(IGPGraphObject* object, int32_t a, int32_t b) override;
    void UndoOne(IGPGraphObject* object, int32_t a, int32_t b) override;
};

// Spaces the selected objects one after the other in selection order: evenly within the
// span they cover (mode 0 horizontally, 1 vertically, 6 nothing, else both), or with given
// gaps (the largest 32-bit value leaves that axis alone). See note [spacing].
class CGraphCommandSpace final : public CGraphCommandObjParams
{
public:
    static constexpr int32_t kNoGap = 2147483647;

    CGraphCommandSpace(IGPGraphObject* layer, bool collect, uint8_t mode);
    CGraphCommandSpace(IGPGraphObject* layer, bool collect, int32_t gapX, int32_t gapY);

private:
    ~CGraphCommandSpace() override = default;
    void DoOne(IGPGraphObject* object, int32_t a, int32_t b) override;
    void UndoOne(IGPGraphObject* object, int32_t a, int32_t b) override;

    // Records the packing moves; answers the span of the objects and the sums of their sizes.
    void Pack(CGPRect& span, int64_t& widths, int64_t& heights);
    // Entry i gains (i + 1) times the gap on each axis that uses one; an axis without one
    // is set to 0.
    void Spread(bool useX, int64_t gapX, bool useY, int64_t gapY);
};
