/*
 * Builds the editor's undoable commands, checking first for a null layer or object where the
 * command can't do without one. Commands on the selection compute their entries while being
 * constructed, from the bounds at that moment, so one should be executed before the graph changes
 * again. An empty selection still yields a command, just one without entries.
 */
#include "gui/graph/editor/GraphCommandMakers.h"

#include <new>

#include "gui/graph/editor/GraphArrangeCommands.h"
#include "gui/graph/editor/GraphObjectCommands.h"
#include "gui/graph/editor/GraphSelectionCommands.h"

IPATCommand* MakeGraphCommandAdd(IGPGraphObject* layer, IGPGraphObject* object)
{
    if (layer == nullptr || object == nullptr)
        return nullptr;
    return new (std::nothrow) CGraphCommandAdd(layer, object);
}

IPATCommand* MakeGraphCommandSetCurrent(IGPGraphObject* layer, IGPGraphObject* object)
{
    // A null object is passed on; only the layer is required here.
    if (layer == nullptr)
        return nullptr;
    return new (std::nothrow) CGraphCommandSetCurrent(layer, object);
}

IPATCommand* MakeGraphCommandClick(IGPGraphObject* layer, IGPGraphObject* object)
{
    if (object == nullptr)
        return nullptr;
    return new (std::nothrow) CGraphCommandClick(layer, object);
}

IPATCommand* MakeGraphCommandSizer(IGPGraphObject* object, int32_t hit, const CGPPoint& point)
{
    if (object == nullptr)
        return nullptr;
    return new (std::nothrow) CGraphCommandSizer(object, hit, point);
}

IPATCommand* MakeGraphCommandOffset(IGPGraphObject* layer, int32_t dx, int32_t dy)
{
    return new (std::nothrow) CGraphCommandOffset(layer, true, dx, dy);
}

IPATCommand* MakeGraphCommandDelete(IGPGraphObject* layer)
{
    return new (std::nothrow) CGraphCommandDelete(layer);
}

IPATCommand* MakeGraphCommandDeleteObject(IGPGraphObject* object)
{
    // Without a layer there is no selection to collect, so the object is handed over explicitly.
    auto* command = new (std::nothrow) CGraphCommandDelete(nullptr);
    if (command != nullptr)
        command->AddObject(object);
    return command;
}

IPATCommand* MakeGraphCommandClearSelection(IGPGraphObject* layer)
{
    return new (std::nothrow) CGraphCommandClearSelection(layer);
}

IPATCommand* MakeGraphCommandFlip(IGPGraphObject* layer)
{
    return new (std::nothrow) CGraphCommandFlip(layer);
}

IPATCommand* MakeGraphCommandFlipPair(IGPGraphObject* first, IGPGraphObject* second)
{
    auto* command = new (std::nothrow) CGraphCommandFlip(nullptr);
    if (command != nullptr) {
        command->AddObject(first);
        command->AddObject(second);
    }
    return command;
}

IPATCommand* MakeGraphCommandAlign(IGPGraphObject* layer, uint8_t horizontal, uint8_t vertical)
{
    return new (std::nothrow) CGraphCommandAlign(layer, true, horizontal, vertical);
}

IPATCommand* MakeGraphCommandAlignToGrid(IGPGraphObject* layer, uint8_t mode, int32_t stepX, int32_t stepY)
{
    // Steps below 1 become 1, which leaves nothing to move. With step 10, a left edge at -3 has
    // remainder 7 and moves to -10.
    return new (std::nothrow) CGraphCommandAlignToGrid(layer, true, mode, stepX, stepY);
}

IPATCommand* MakeGraphCommandSameSize(IGPGraphObject* layer, uint8_t mode)
{
    return new (std::nothrow) CGraphCommandSameSize(layer, true, mode);
}

IPATCommand* MakeGraphCommandSpaceEvenly(IGPGraphObject* layer, uint8_t mode)
{
    // Lefts 0, 15 and 50, each 10 wide, span 60 and leave 30 over two gaps of 15; the middle
    // object moves to 25.
    return new (std::nothrow) CGraphCommandSpace(layer, true, mode);
}

IPATCommand* MakeGraphCommandSpace(IGPGraphObject* layer, int32_t gapX, int32_t gapY)
{
    // Passing kNoGap for both axes gives a command without entries.
    return new (std::nothrow) CGraphCommandSpace(layer, true, gapX, gapY);
}
