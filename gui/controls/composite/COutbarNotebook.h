#pragma once

#include <cstdint>

#include "gui/layouts/composites/CLQNotebook.h"

// The notebook of the "outbar" control: its tab list resizes on its own terms (see
// GetResizeOptions) and starts with box mode byte 1.
class COutbarNotebook final : public CLQNotebook
{
public:
    // tabOrientation: as CLQNotebook's; the pages supply no scroller.
    explicit COutbarNotebook(bool tabOrientation);

    // CLKLayoutBox
    // (0, 1, 1, 1) for kBoxResizeMove and (0, 1, 0, 0) for kBoxResizeAdjust.
    void GetResizeOptions(uint8_t which, uint8_t options[4]) override;

private:
    ~COutbarNotebook() override = default;
};
