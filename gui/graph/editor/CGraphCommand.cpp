/*
 * Holds the objects that editor commands work on and runs one step for each. The objects are kept
 * as counted references in the command's own list, so Do and Undo work on the same objects even if
 * the selection changes in between.
 */
#include "gui/graph/editor/CGraphCommand.h"

#include "GP/IGPGraphObjectIterator.h"
#include "GP/IGPGraphSelection.h"

IGPGraphSelection* CGraphCommand::GetLayerSelection() const
{
    return m_layer ? m_layer->GetSelection() : nullptr;
}

std::vector<RefPtr<IGPGraphObject>> CollectGraphSelection(IGPGraphObject* layer)
{
    std::vector<RefPtr<IGPGraphObject>> objects;
    IGPGraphSelection* selection = layer != nullptr ? layer->GetSelection() : nullptr;
    IGPGraphObjectIterator* walk = selection != nullptr ? selection->CreateIterator(true) : nullptr;
    // No layer, no selection and no iterator all give an empty list, which makes the command
    // empty.
    if (walk == nullptr)
        return objects;
    for (walk->First(); !walk->IsEnd(); walk->Next())
        objects.emplace_back(walk->GetCurrent());
    // The iterator is freed by Destroy; the collected references do not depend on it.
    walk->Destroy();
    return objects;
}

CGraphCommandObjs::CGraphCommandObjs(IGPGraphObject* layer, bool collect) : CGraphCommand(layer)
{
    if (layer != nullptr && collect)
        m_objects = CollectGraphSelection(layer);
}

void CGraphCommandObjs::Do()
{
    for (const RefPtr<IGPGraphObject>& object : m_objects)
        DoOne(object.Get());
}

void CGraphCommandObjs::Undo()
{
    // Undo also runs forward, so an UndoOne must not rely on later objects having been undone
    // first.
    for (const RefPtr<IGPGraphObject>& object : m_objects)
        UndoOne(object.Get());
}

void CGraphCommandObjs::AddObject(IGPGraphObject* object)
{
    if (object != nullptr)
        m_objects.emplace_back(object);
}

void CGraphCommandObjParams::Do()
{
    for (const Entry& entry : m_entries)
        DoOne(entry.object.Get(), entry.a, entry.b);
}

void CGraphCommandObjParams::Undo()
{
    // UndoOne gets the same two values as DoOne, so an entry must hold what both directions need.
    for (const Entry& entry : m_entries)
        UndoOne(entry.object.Get(), entry.a, entry.b);
}

void CGraphCommandObjParams::AddEntry(IGPGraphObject* object, int32_t a, int32_t b)
{
    if (object != nullptr)
        m_entries.push_back(Entry{RefPtr<IGPGraphObject>(object), a, b});
}
