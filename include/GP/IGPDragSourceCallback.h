#pragma once

#include <cstdint>

class CGPCursor;
class IBDDragData;

// Told how a drag started by IGPWindow::DoDragDrop goes, by the caller of that operation.
// The data is the one dragged, borrowed; effects are 1 copy, 2 move (0 none). Called on the
// user-interface thread while the drag runs or as it ends.
class IGPDragSourceCallback
{
public:
    virtual void OnDropped(IBDDragData* data, uint32_t effect) = 0;
    virtual void OnCancelled(IBDDragData* data, uint32_t effect) = 0;
    // The callee may set the cursor (borrowed, empty on entry) to show for the effect;
    // left empty, the system's drag cursors are shown.
    virtual void GiveFeedback(IBDDragData* data, uint32_t effect, CGPCursor* cursor) = 0;

protected:
    ~IGPDragSourceCallback() = default;
};
