#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class IGPGraphObject;
class IPATCommand;

// The graph editor's commands, each made with no reference, ready for the history's Add
// with execute and release-if-refused. Layers and objects are borrowed for the call (the
// command takes its own references). Making a command may read the graph: the layer's
// selection (selected objects not marked deleted, in selection order), its current object,
// a memento. Null only when memory runs out, or for a null object where one is needed.
IPATCommand* MakeGraphCommandAdd(IGPGraphObject* layer, IGPGraphObject* object);
IPATCommand* MakeGraphCommandSetCurrent(IGPGraphObject* layer, IGPGraphObject* object);
IPATCommand* MakeGraphCommandClick(IGPGraphObject* layer, IGPGraphObject* object);
IPATCommand* MakeGraphCommandSizer(IGPGraphObject* object, int32_t hit, const CGPPoint& point);
IPATCommand* MakeGraphCommandOffset(IGPGraphObject* layer, int32_t dx, int32_t dy);
IPATCommand* MakeGraphCommandDelete(IGPGraphObject* layer);
IPATCommand* MakeGraphCommandDeleteObject(IGPGraphObject* object);
IPATCommand* MakeGraphCommandClearSelection(IGPGraphObject* layer);
IPATCommand* MakeGraphCommandFlip(IGPGraphObject* layer);
IPATCommand* MakeGraphCommandFlipPair(IGPGraphObject* first, IGPGraphObject* second);
IPATCommand* MakeGraphCommandAlign(IGPGraphObject* layer, uint8_t horizontal, uint8_t vertical);
IPATCommand* MakeGraphCommandAlignToGrid(IGPGraphObject* layer, uint8_t mode, int32_t stepX, int32_t stepY);
IPATCommand* MakeGraphCommandSameSize(IGPGraphObject* layer, uint8_t mode);
IPATCommand* MakeGraphCommandSpaceEvenly(IGPGraphObject* layer, uint8_t mode);
IPATCommand* MakeGraphCommandSpace(IGPGraphObject* layer, int32_t gapX, int32_t gapY);
