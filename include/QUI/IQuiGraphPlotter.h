#pragma once

#include <cstdint>

#include "QUI/IQuiControl.h"

class CGPCursor;
class ICOByteStream;
class IGPGraphObject;
class IPATCommandHistory;

// The "graph_plotter" control: the public face of the graph editor. Every operation acts on
// the plotter core of the control's plotter widget (IGPGraphPlotter); where a row names a
// core operation it is that operation with the same arguments. Objects are borrowed for
// the call; answers are borrowed from the core, null or 0 without one. The order of the
// operations is part of the contract between separately built libraries.
class IQuiGraphPlotter : public IQuiControl
{
public:
    // The factory new shapes are made from (IGPGraphPlotter::GetFactory); while it is null
    // or has no default name, the pointer tool selects and moves.
    virtual IQXVObject* GetCreationObject() = 0;
    virtual void SetCreationObject(IQXVObject* factory) = 0;
    // The tracker the tools are handed on mouse input (IGPGraphPlotter::GetTracker).
    virtual IQXVObject* GetToolObject() = 0;
    virtual void SetToolObject(IQXVObject* tracker) = 0;
    virtual IPATCommandHistory* GetCommandHistory() = 0;
    virtual uint8_t GetGridStep(uint8_t axis) = 0;
    // 0 is stored as 1.
    virtual void SetGridStep(uint8_t axis, uint8_t step) = 0;
    // The two further grid bytes: the arrow keys' steps (IGPGraphPlotter::GetArrowSteps).
    virtual void GetGridBytes(uint8_t* first, uint8_t* second) = 0;
    virtual void SetGridBytes(uint8_t first, uint8_t second) = 0;
    virtual IGPGraphObject* GetRoot() = 0;
    // Adds the object to the layer (null: the core's active layer, where its selection
    // lives) as one undoable step, then asks the widget for a deferred redraw.
    virtual void AddObject(IGPGraphObject* object, IGPGraphObject* layer) = 0;
    virtual void DeleteObject(IGPGraphObject* object) = 0;
    // The layer's selection moved (IGPGraphPlotter::OffsetLayerSelection).
    virtual void OffsetObjects(IGPGraphObject* layer, int32_t dx, int32_t dy) = 0;
    // The layer's selection aligned to the grid (IGPGraphPlotter::AlignLayerToGrid).
    virtual void AlignObjectsToGrid(IGPGraphObject* layer, uint8_t mode) = 0;
    // The two objects exchanged (IGPGraphPlotter::FlipPair); nothing when either is null.
    virtual void FlipObjects(IGPGraphObject* first, IGPGraphObject* second) = 0;
    // Commands on the active layer's selection.
    virtual void OffsetSelection(int32_t dx, int32_t dy) = 0;
    virtual void AlignSelection(uint8_t horizontal, uint8_t vertical) = 0;
    virtual void AlignSelectionToGrid(uint8_t mode) = 0;
    virtual void SameSizeSelection(uint8_t mode) = 0;
    virtual void SpaceSelection(int32_t horizontalGap, int32_t verticalGap) = 0;
    // The even form of the space command (IGPGraphPlotter::SpaceSelectionEvenly).
    virtual void SpaceSelection2(uint8_t mode) = 0;
    virtual void FlipSelection() = 0;
    virtual void DeleteSelection() = 0;
    // The core's option bit 0 (IGPGraphPlotter::IsImmediateEdit).
    virtual bool GetSnapOption() = 0;
    virtual void SetSnapOption(bool on) = 0;
    // The plotter widget's cursor value, copied; null is ignored.
    virtual void GetCursor(CGPCursor* cursor) = 0;
    virtual void SetCursor(const CGPCursor* cursor) = 0;
    // Reads a graph tree from the stream and makes it the root; false (the graph kept) for
    // a null stream or one that holds no tree.
    virtual bool LoadGraph(ICOByteStream* stream, uint32_t flag) = 0;
    // Writes the graph tree; false for a null stream or a failed write.
    virtual bool SaveGraph(ICOByteStream* stream, uint32_t flag) = 0;

protected:
    ~IQuiGraphPlotter() = default;
};
