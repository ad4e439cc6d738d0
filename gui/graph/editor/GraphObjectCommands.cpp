/*
 * Performs and reverses single edits of one graph object: adding it to a layer, making it current,
 * toggling its state, and resizing it. The constructors capture what undo will need, so a command
 * must be built before the edit it describes. Do and Undo then work from that captured value and
 * not from the object's present state, which lets them alternate. A missing layer, target or
 * selection turns a step into a no-op.
 */
#include "gui/graph/editor/GraphObjectCommands.h"

#include "GP/IGPGraphRoot.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "gui/graph/editor/CGraphObjRectMemento.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"

void CGraphCommandAdd::Do()
{
    IGPGraphObject* layer = GetLayer();
    IGPGraphObject* object = GetTarget();
    IGPGraphSublist* children = layer != nullptr ? layer->GetChildren() : nullptr;
    IGPGraphObjectImpl* impl = GraphObjectImplOf(object);
    if (children == nullptr || impl == nullptr)
        return;
    impl->SetParent(layer);
    // The root is found through the parent (see IGPGraphObjectImpl::GetGraphRoot), so SetParent
    // has to come first.
    if (IGPGraphRoot* root = object->GetGraphRoot())
        root->Register(object);
    children->Add(object);
}

void CGraphCommandAdd::Undo()
{
    IGPGraphObject* layer = GetLayer();
    IGPGraphObject* object = GetTarget();
    IGPGraphSublist* children = layer != nullptr ? layer->GetChildren() : nullptr;
    IGPGraphObjectImpl* impl = GraphObjectImplOf(object);
    if (children == nullptr || impl == nullptr)
        return;
    // Unregistering needs the root, which is out of reach once the parent is cleared below.
    if (IGPGraphRoot* root = object->GetGraphRoot())
        root->Unregister(object);
    impl->SetParent(nullptr);
    children->Remove(object);
}

CGraphCommandSetCurrent::CGraphCommandSetCurrent(IGPGraphObject* layer, IGPGraphObject* object)
    : CGraphCommandObject(layer, object)
{
    // Stays null when nothing is current, and undo then passes null to SetCurrent.
    if (IGPGraphSelection* selection = GetLayerSelection())
        m_previous = RefPtr<IGPGraphObject>(selection->GetCurrent());
}

void CGraphCommandSetCurrent::Do()
{
    if (IGPGraphSelection* selection = GetLayerSelection())
        selection->SetCurrent(GetTarget());
}

void CGraphCommandSetCurrent::Undo()
{
    if (IGPGraphSelection* selection = GetLayerSelection())
        selection->SetCurrent(m_previous.Get());
}

CGraphCommandClick::CGraphCommandClick(IGPGraphObject* layer, IGPGraphObject* object)
    : CGraphCommandObject(layer, object), m_state(object != nullptr && object->GetState())
{
}

void CGraphCommandClick::Do()
{
    // With a captured state of false, do sets true, undo sets false, and a redo sets true again.
    if (IGPGraphObject* object = GetTarget())
        object->SetState(!m_state);
}

void CGraphCommandClick::Undo()
{
    if (IGPGraphObject* object = GetTarget())
        object->SetState(m_state);
}

CGraphCommandSizer::CGraphCommandSizer(IGPGraphObject* object, int32_t hit, const CGPPoint& point)
    : CGraphCommandObject(nullptr, object), m_memento(object != nullptr ? object->CreateMemento() : nullptr),
      m_hit(hit), m_point(point)
{
    // The memento's record operation learns which handle the resize starts from.
    if (CGraphObjRectMemento* record = GraphObjRectMementoOf(m_memento))
        record->Record(static_cast<uint32_t>(hit));
}

CGraphCommandSizer::~CGraphCommandSizer()
{
    if (m_memento != nullptr)
        m_memento->Destroy();
}

void CGraphCommandSizer::Do()
{
    if (IGPGraphObject* object = GetTarget())
        object->ResizeByHandle(m_hit, &m_point);
}

void CGraphCommandSizer::Undo()
{
    IGPGraphObject* object = GetTarget();
    if (object != nullptr && m_memento != nullptr)
        object->RestoreMemento(m_memento);
}
