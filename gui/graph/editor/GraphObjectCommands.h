#pragma once

#include "common/graphics/CGPPoint.h"
#include "gui/graph/editor/CGraphCommand.h"

// Puts an object into a layer: its parent becomes the layer, the root registers it, the
// layer's children take it. Undo takes it out in the reverse order. A layer without a child
// list does nothing either way.
class CGraphCommandAdd final : public CGraphCommandObject
{
public:
    CGraphCommandAdd(IGPGraphObject* layer, IGPGraphObject* object) : CGraphCommandObject(layer, object) {}
    void Do() override;
    void Undo() override;

private:
    ~CGraphCommandAdd() override = default;
};

// Makes the object the layer's current object; undo brings back the one current when the
// command was made.
class CGraphCommandSetCurrent final : public CGraphCommandObject
{
public:
    CGraphCommandSetCurrent(IGPGraphObject* layer, IGPGraphObject* object);
    void Do() override;
    void Undo() override;

private:
    ~CGraphCommandSetCurrent() override = default;

    RefPtr<IGPGraphObject> m_previous;
};

// Toggles the object's state from the one it had when the command was made.
class CGraphCommandClick final : public CGraphCommandObject
{
public:
    CGraphCommandClick(IGPGraphObject* layer, IGPGraphObject* object);
    void Do() override;
    void Undo() override;

private:
    ~CGraphCommandClick() override = default;

    bool m_state;
};

// Resizes the object by a handle; undo restores the memento taken when it was made.
class CGraphCommandSizer final : public CGraphCommandObject
{
public:
    CGraphCommandSizer(IGPGraphObject* object, int32_t hit, const CGPPoint& point);
    void Do() override;
    void Undo() override;

private:
    ~CGraphCommandSizer() override;

    IQXVObject* m_memento; // owned, freed with Destroy; null when the object makes none
    int32_t m_hit;
    CGPPoint m_point;
};
