/*
 * Draws new objects open with the mouse and records each addition as a single undoable step. A
 * press takes an object from the factory and finds its layer, drags show its outline, and on
 * release the object itself answers through two flags whether it is to be added and whether its
 * creation is over. m_object and m_layer are set and dropped together, and while m_object is null,
 * drags and releases have no effect.
 */
#include "gui/graph/editor/tools/CGraphCreator.h"

#include "GP/IGPGraphSublist.h"
#include "PAT/IPATCommand.h"
#include "PAT/IPATCommandHistory.h"
#include "PAT/IPATFactory.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/GraphCommandMakers.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"

namespace {

// Bits 0 (modified) and 1 (extent changed) of the plotter's history.
constexpr uint8_t kGraphChangedBits = 0x03;

// A maker that returns null merely leaves its step out; the macro goes on with the others.
void AddCreationStep(IPATCommand* macro, IPATCommand* command)
{
    if (command == nullptr)
        return;
    // A command starts without references: the macro's is the first.
    macro->AddCommand(command);
}

} // namespace

void CGraphCreator::AddAsCommand(IPATCommandHistory* history, IGPGraphObject* layer, IGPGraphObject* object)
{
    if (history == nullptr || layer == nullptr || object == nullptr)
        return;
    // Adopted because the macro comes with a reference for its creator, unlike the single commands
    // added to it.
    RefPtr<IPATCommand> macro = RefPtr<IPATCommand>::Adopt(history->CreateMacro());
    if (!macro)
        return;
    // Steps run in the order added: the object has to be in the layer before it can be made
    // current. Nothing runs until the macro reaches the history below, so the text made in between
    // exists before the object is added.
    AddCreationStep(macro.Get(), MakeGraphCommandClearSelection(layer));
    AddCreationStep(macro.Get(), MakeGraphCommandAdd(layer, object));
    if (object->IsTextHolder())
        object->EnsureText();
    if (object->IsSelectable() && !object->IsHidden())
        AddCreationStep(macro.Get(), MakeGraphCommandSetCurrent(layer, object));
    history->Add(macro.Get(), PATExecute::Yes, PATRefused::Release);
    history->SetFlags(true, kGraphChangedBits);
}

void CGraphCreator::Drop()
{
    m_object = nullptr;
    m_layer = nullptr;
}

bool CGraphCreator::OnPress(IPATFactory* factory, IGPGraphObject* root, IGPSurface* context,
                            CMouserTrackInfo* record)
{
    // With an object still under creation, a further press continues it in its first layer and
    // ignores the factory.
    if (!m_object) {
        if (factory == nullptr || root == nullptr)
            return true;
        auto made = RefPtr<IQXVObject>::Adopt(factory->CreateDefault(0));
        auto* object = dynamic_cast<IGPGraphObject*>(made.Get());
        if (object == nullptr)
            return true;
        m_object = RefPtr<IGPGraphObject>(object);
        const CGPPoint point = GraphPointOf(record);
        IGPGraphSublist* children = root->GetChildren();
        // The new object goes into the layer under the press, or into the root when none is found
        // there.
        m_layer = children != nullptr ? children->FindLayerAt(&point, context) : nullptr;
        if (m_layer == nullptr)
            m_layer = root;
    }
    // Only finished is acted on here; adding is left to the release.
    bool add = false;
    bool finished = false;
    m_object->TrackCreate(record, true, m_layer, &add, &finished, context);
    if (finished) {
        m_object->EndCreate(m_layer, record != nullptr ? &record->seatOrigin : nullptr);
        Drop();
    }
    return true;
}

bool CGraphCreator::OnDrag(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record)
{
    if (m_object)
        m_object->DrawTracking(tracker, surface, kGraphHitCreate, record);
    return false;
}

bool CGraphCreator::OnRelease(IGPSurface* context, CMouserTrackInfo* record, IPATCommandHistory* history)
{
    if (!m_object)
        return true;
    // The object may leave the tool below; the gesture keeps it alive to the end.
    RefPtr<IGPGraphObject> object = m_object;
    IGPGraphObject* layer = m_layer;
    bool add = false;
    bool finished = false;
    object->TrackCreate(record, false, layer, &add, &finished, context);
    // The two flags are independent. With add true and finished false, the object enters the graph
    // and stays under creation for the next press. Adding comes first, so EndCreate finds the
    // object already in its layer.
    if (add && history != nullptr)
        AddAsCommand(history, layer, object.Get());
    if (finished) {
        object->EndCreate(layer, record != nullptr ? &record->seatOrigin : nullptr);
        Drop();
    }
    return true;
}

bool CGraphCreator::OnDoubleClick(IGPSurface*, CMouserTrackInfo* record)
{
    if (!m_object)
        return false;
    // Nothing is added here: an object already in the graph stays there, while one not yet added
    // loses the tool's reference.
    m_object->EndCreate(m_layer, record != nullptr ? &record->seatOrigin : nullptr);
    Drop();
    return true;
}

void CGraphCreator::GetDragRect(IGPGraphObject* root, CMouserTrackInfo* record, CGPRect* rect)
{
    CGraphMouser::GetDragRect(root, record, rect);
    if (!m_object || rect == nullptr || record == nullptr)
        return;
    const CGPPoint point = GraphPointOf(record);
    CGPRect track;
    m_object->GetTrackRect(kGraphHitCreate, &point, &track);
    // The track rectangle is in graph coordinates and must be moved to the window before the
    // union: left 5 with seatOrigin.x 100 becomes 105.
    track.Offset(record->seatOrigin.x, record->seatOrigin.y);
    rect->Union(track);
}
