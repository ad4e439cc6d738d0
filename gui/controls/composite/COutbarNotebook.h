#pragma once

#include <cstdint>

#include "gui/layouts/composites/CLQNotebook.h"

// The notebook of the "outbar" control: its tab list resizes on its own terms (see
// GetResizeOptions and MoveChildSeat).
class COutbarNotebook final : public CLQNotebook
{
public:
    // tabOrientation: as CLQNotebook's; the pages supply no scroller.
    explicit COutbarNotebook(bool tabOrientation);

    // CLKLayoutBox
    // (0, 1, 1, 1) for kBoxResizeMove and (0, 1, 0, 0) for kBoxResizeAdjust.
    void GetResizeOptions(uint8_t which, uint8_t options[4]) override;
    // The box's move; a live step of a sash seated here that moved a seat then unfolds
    // every tab on both axes.
    bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override;

private:
    ~COutbarNotebook() override = default;

    void UnfoldAllTabs();
};
