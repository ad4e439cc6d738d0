#include "gui/controls/composite/COutbarNotebook.h"

namespace {

constexpr uint8_t kOutbarBoxMode = 1;

} // namespace

// FIXME: the tab list and the pages take their layout values (3 and 1) once the box layout
// gives those values a meaning, and a resize that moved a tab resets the list and folds the
// tabs across once the box's resize reports that it succeeded.
COutbarNotebook::COutbarNotebook(bool tabOrientation) : CLQNotebook(tabOrientation, false, 1)
{
    SetSizeModeSelector(kOutbarBoxMode);
}

void COutbarNotebook::GetResizeOptions(uint8_t which, uint8_t options[4])
{
    const bool move = which == kBoxResizeMove;
    options[0] = 0;
    options[1] = 1;
    options[2] = move ? 1 : 0;
    options[3] = move ? 1 : 0;
}
