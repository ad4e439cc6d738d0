#pragma once

#include "gui/graph/editor/CGraphCommand.h"

// Moves the layer's selected objects by (dx, dy).
class CGraphCommandOffset final : public CGraphCommandObjs
{
public:
    CGraphCommandOffset(IGPGraphObject* layer, bool collect, int32_t dx, int32_t dy)
        : CGraphCommandObjs(layer, collect), m_dx(dx), m_dy(dy)
    {
    }

private:
    ~CGraphCommandOffset() override = default;
    void DoOne(IGPGraphObject* object) override;
    void UndoOne(IGPGraphObject* object) override;

    int32_t m_dx;
    int32_t m_dy;
};

// Marks the objects deleted; they stay in their lists for undo. Dropped while done, the
// command takes them out of their selections and child lists for good.
class CGraphCommandDelete final : public CGraphCommandObjs
{
public:
    // Without a layer the objects come through AddObject.
    explicit CGraphCommandDelete(IGPGraphObject* layer) : CGraphCommandObjs(layer, layer != nullptr) {}

private:
    ~CGraphCommandDelete() override;
    void DoOne(IGPGraphObject* object) override { object->SetDeleted(true); }
    void UndoOne(IGPGraphObject* object) override { object->SetDeleted(false); }
};

// Deselects the layer's selected objects; undo selects them again.
class CGraphCommandClearSelection final : public CGraphCommandObjs
{
public:
    explicit CGraphCommandClearSelection(IGPGraphObject* layer) : CGraphCommandObjs(layer, true) {}

private:
    ~CGraphCommandClearSelection() override = default;
    void DoOne(IGPGraphObject* object) override;
    void UndoOne(IGPGraphObject* object) override;
};

// Exchanges the places (top-left corners) of the objects from both ends of the list
// inwards; it is its own undo.
class CGraphCommandFlip final : public CGraphCommandObjs
{
public:
    // Without a layer the objects come through AddObject.
    explicit CGraphCommandFlip(IGPGraphObject* layer) : CGraphCommandObjs(layer, layer != nullptr) {}
    void Do() override;
    void Undo() override { Do(); }

private:
    ~CGraphCommandFlip() override = default;
};
