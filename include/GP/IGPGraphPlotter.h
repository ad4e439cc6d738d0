#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class CGPCursor;
struct CMouserTrackInfo;
class CWidgetInputEvent;
class IGPActionExecuter;
class IGPGraphNotifier;
class IGPGraphObject;
class IPATCommandHistory;

// The editing core of a graph widget: it owns the graph's root, its tools and its command
// history, and offers every editing operation of the graph editor as one call. The slot
// order is part of the contract between separately built libraries. "Command" operations
// build an undoable command, hand it to the history (executed; released when refused) and
// mark the graph modified and its extent changed. Objects are borrowed for the call unless
// said; answers are borrowed from the core. User-interface thread only.
class IGPGraphPlotter : public IQXVObject
{
public:
    // Made on first request when there is none.
    virtual IGPGraphObject* GetRoot() = 0;
    // Referenced; null is ignored. The core becomes the root's parent.
    virtual void SetRoot(IGPGraphObject* root) = 0;
    // The factory of new objects (an IPATFactory, counted by the core); null while none.
    virtual IQXVObject* GetFactory() = 0;
    // A factory with a non-empty default name makes the next press create an object.
    virtual void SetFactory(IQXVObject* factory) = 0;
    // The tracker handed to the tools while dragging (an IGPGraphTracker, counted by the
    // core).
    virtual IQXVObject* GetTracker() = 0;
    virtual void SetTracker(IQXVObject* tracker) = 0;
    // Told when the graph needs drawing again; not counted.
    virtual IGPGraphNotifier* GetNotifier() = 0;
    virtual void SetNotifier(IGPGraphNotifier* notifier) = 0;
    // Axis 1 horizontal, axis 0 vertical (default 21 each).
    virtual uint8_t GetGridStep(uint8_t axis) = 0;
    // 0 is stored as 1.
    virtual void SetGridStep(uint8_t axis, uint8_t step) = 0;
    // The arrow keys' Ctrl multiplier and Shift addition (default 3 and 5).
    virtual void GetArrowSteps(uint8_t* ctrlMultiplier, uint8_t* shiftAddition) = 0;
    virtual void SetArrowSteps(uint8_t ctrlMultiplier, uint8_t shiftAddition) = 0;
    // Option bit 0: a press starts editing an object's text at once.
    virtual bool IsImmediateEdit() = 0;
    virtual void SetImmediateEdit(bool immediate) = 0;
    // The undo history; owned by the core.
    virtual IPATCommandHistory* GetCommandHistory() = 0;
    // The core's input interface.
    virtual IGPActionExecuter* GetActionExecuter() = 0;
    // The innermost layer that holds the current selection; the root when none does.
    virtual IGPGraphObject* GetActiveLayer() = 0;
    virtual void GetDragRect(CMouserTrackInfo* record, CGPRect* rect) = 0;
    // True when it chose the cursor for the mouse point (window coordinates, origin the
    // graph's place in the window).
    virtual bool SetCursor(CWidgetInputEvent* event, const CGPPoint* origin, const CGPPoint* point,
                           CGPCursor* cursor) = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    // Adds the object to the layer (null: the active layer) as one undoable step.
    virtual void AddObject(IGPGraphObject* object, IGPGraphObject* layer) = 0;
    // Command: deletes the object.
    virtual void DeleteObject(IGPGraphObject* object) = 0;
    // Command: moves the layer's selection.
    virtual void OffsetLayerSelection(IGPGraphObject* layer, int32_t dx, int32_t dy) = 0;
    // Command: aligns the layer's selection to the grid.
    virtual void AlignLayerToGrid(uint8_t mode, IGPGraphObject* layer) = 0;
    // Command: exchanges the places of two objects.
    virtual void FlipPair(IGPGraphObject* first, IGPGraphObject* second) = 0;
    // Commands on the active layer's selection.
    virtual void OffsetSelection(int32_t dx, int32_t dy) = 0;
    virtual void AlignSelection(uint8_t horizontal, uint8_t vertical) = 0;
    virtual void AlignSelectionToGrid(uint8_t mode) = 0;
    virtual void SameSizeSelection(uint8_t mode) = 0;
    virtual void SpaceSelection(int32_t horizontalGap, int32_t verticalGap) = 0;
    virtual void SpaceSelectionEvenly(uint8_t mode) = 0;
    virtual void FlipSelection() = 0;
    virtual void DeleteSelection() = 0;
    // Draws the graph and its tracker at the origin.
    virtual void Draw(IGPSurface* surface, const CGPPoint* origin) = 0;
    // Empties the history, the selection and the root.
    virtual void Reset() = 0;

protected:
    ~IGPGraphPlotter() = default;
};
