#include "gui/graph/editor/tools/CGraphPointer.h"

#include "GP/IGPGraphObject.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "GP/IGPGraphTracker.h"
#include "PAT/IPATCommand.h"
#include "PAT/IPATCommandHistory.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/GraphCommandMakers.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

// note [pointer gestures]
// What a press hit decides what the release does (kinds of the hit code):
//   0 nothing, 6 centre  rubber band: unless Ctrl, clear the layer's selection (kept with
//                        Shift) and select every child meeting the band
//   2 handle, 3 point    resize: a sizer command to the history, marked changed
//   4 body               select: Ctrl makes it current, Shift toggles it, else it is
//                        selected alone; each enclosing layer then selects the next
//   5 band (or a body    move: an offset command of the layer's selection by the drag,
//     already selected)  (0, 0) included, marked changed unless (0, 0)
//   7 click              a click command on the object, marked changed
// Selection changes are not commands; the other gestures go to the history and mark it
// modified with its extent changed, so a host saving on the mark keeps the edit and the
// scroll area follows the moved or resized objects.

namespace {

constexpr int32_t kPointerTrackMargin = 3;
// Bits 0 (modified) and 1 (extent changed) of the plotter's history.
constexpr uint8_t kPointerChangedBits = 0x03;

void AddPointerCommand(IPATCommandHistory* history, IPATCommand* command, bool changes = true)
{
    if (history == nullptr)
        return;
    if (changes)
        history->SetFlags(true, kPointerChangedBits);
    if (command != nullptr)
        history->Add(command, PATExecute::Yes, PATRefused::Release);
}

} // namespace

int32_t GraphPointerHitAt(IGPGraphObject* root, IGPSurface* context, const CGPPoint& point, bool keyHeld,
                          CCallbackStack* layers, IGPGraphObject** object)
{
    IGPGraphObject* hitObject = nullptr;
    int32_t hit = root != nullptr ? root->HitTestDeep(context, &point, layers, &hitObject) : kGraphHitNothing;
    if (hit == kGraphHitBody && !keyHeld && IsSelectedGraphObject(hitObject))
        hit = kGraphHitBand;
    if (object != nullptr)
        *object = hitObject;
    return hit;
}

IGPGraphObject* CGraphPointer::TopLayer() const
{
    return static_cast<IGPGraphObject*>(m_layers.Peek(nullptr));
}

void CGraphPointer::Forget()
{
    m_hit = kGraphHitNothing;
    m_hitObject = nullptr;
    m_layers.RemoveAll();
}

bool CGraphPointer::OnPress(IPATFactory*, IGPGraphObject* root, IGPSurface* context, CMouserTrackInfo* record)
{
    if (root == nullptr)
        return false;
    Forget();
    const bool keyHeld = IsGraphCtrlHeld(record) || IsGraphShiftHeld(record);
    m_hit = GraphPointerHitAt(root, context, GraphPointOf(record), keyHeld, &m_layers, &m_hitObject);
    return true;
}

bool CGraphPointer::SetCursor(CWidgetInputEvent* event, IGPGraphObject* root, IGPGraphTracker* tracker,
                              const CGPPoint* point, CGPCursor* cursor)
{
    if (tracker == nullptr || point == nullptr)
        return false;
    const bool keyHeld = event != nullptr && (event->keyState & 0x60) != 0;
    CCallbackStack layers(nullptr);
    int32_t hit = GraphPointerHitAt(root, event != nullptr ? event->surface : nullptr, *point, keyHeld,
                                    &layers, nullptr);
    IGPGraphObject* top = TopLayer();
    if (hit == kGraphHitNothing && top != nullptr && top != root)
        hit = IsSelectedGraphObject(top) ? kGraphHitBand : kGraphHitBody;
    return tracker->SetCursorForHit(hit, cursor);
}

void CGraphPointer::GetDragRect(IGPGraphObject* root, CMouserTrackInfo* record, CGPRect* rect)
{
    if (rect == nullptr || record == nullptr)
        return;
    const CGPPoint point = GraphPointOf(record);
    switch (GraphHitKind(m_hit)) {
    case GraphHitKind(kGraphHitNothing):
    case GraphHitKind(kGraphHitCenter):
        CGraphMouser::GetDragRect(root, record, rect);
        break;
    case GraphHitKind(kGraphHitHandle):
    case GraphHitKind(kGraphHitPoint):
        rect->SetEmpty();
        if (m_hitObject != nullptr)
            m_hitObject->GetTrackRect(m_hit, &point, rect);
        rect->Offset(record->seatOrigin.x, record->seatOrigin.y);
        break;
    case GraphHitKind(kGraphHitBody):
    case GraphHitKind(kGraphHitBand): {
        rect->SetEmpty();
        IGPGraphObject* layer = TopLayer();
        if (IGPGraphSelection* selection = layer != nullptr ? layer->GetSelection() : nullptr)
            selection->GetTrackRects(m_hit, &point, rect);
        rect->Offset(record->seatOrigin.x, record->seatOrigin.y);
        rect->Offset(SaturateToInt32(static_cast<int64_t>(record->lastPoint.x) - record->pressPoint.x),
                     SaturateToInt32(static_cast<int64_t>(record->lastPoint.y) - record->pressPoint.y));
        break;
    }
    case GraphHitKind(kGraphHitClick):
        rect->Set(record->lastPoint.x, record->lastPoint.y, record->lastPoint.x, record->lastPoint.y);
        break;
    default:
        break;
    }
    rect->InflateXY(kPointerTrackMargin, kPointerTrackMargin);
}

bool CGraphPointer::OnDrag(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record)
{
    if (tracker == nullptr || record == nullptr)
        return false;
    switch (GraphHitKind(m_hit)) {
    case GraphHitKind(kGraphHitHandle):
    case GraphHitKind(kGraphHitPoint):
        if (m_hitObject != nullptr)
            m_hitObject->DrawTracking(tracker, surface, m_hit, record);
        break;
    case GraphHitKind(kGraphHitBand): {
        IGPGraphObject* layer = TopLayer();
        if (IGPGraphSelection* selection = layer != nullptr ? layer->GetSelection() : nullptr)
            selection->DrawMoveTracking(tracker, surface, record);
        break;
    }
    case GraphHitKind(kGraphHitNothing):
    case GraphHitKind(kGraphHitCenter):
        if (!IsGraphCtrlHeld(record)) {
            const CGPRect band = GraphRubberBandOf(record);
            tracker->DrawRubberBand(surface, &band);
        }
        break;
    default:
        break;
    }
    return false;
}

// See note [pointer gestures].
bool CGraphPointer::OnRelease(IGPSurface* context, CMouserTrackInfo* record, IPATCommandHistory* history)
{
    if (record != nullptr) {
        switch (GraphHitKind(m_hit)) {
        case GraphHitKind(kGraphHitHandle):
        case GraphHitKind(kGraphHitPoint):
            AddPointerCommand(history, MakeGraphCommandSizer(m_hitObject, m_hit, GraphPointOf(record)));
            break;
        case GraphHitKind(kGraphHitBody):
            ReleaseSelect(context, record);
            break;
        case GraphHitKind(kGraphHitBand): {
            const int32_t dx =
                SaturateToInt32(static_cast<int64_t>(record->lastPoint.x) - record->pressPoint.x);
            const int32_t dy =
                SaturateToInt32(static_cast<int64_t>(record->lastPoint.y) - record->pressPoint.y);
            // A click on a selected object moves nothing and leaves the graph unmarked.
            AddPointerCommand(history, MakeGraphCommandOffset(TopLayer(), dx, dy), dx != 0 || dy != 0);
            break;
        }
        case GraphHitKind(kGraphHitClick):
            ReleaseClick(history);
            break;
        case GraphHitKind(kGraphHitNothing):
        case GraphHitKind(kGraphHitCenter):
            ReleaseRubberBand(context, record);
            break;
        default:
            break;
        }
    }
    Forget();
    return true;
}

void CGraphPointer::ReleaseSelect(IGPSurface* context, CMouserTrackInfo* record)
{
    IGPGraphObject* layer = TopLayer();
    IGPGraphSelection* selection = layer != nullptr ? layer->GetSelection() : nullptr;
    const CGPPoint point = GraphPointOf(record);
    if (selection == nullptr || m_hitObject == nullptr || !m_hitObject->HitTest(context, &point))
        return;
    if (IsGraphCtrlHeld(record)) {
        selection->SetCurrent(m_hitObject);
    } else if (IsGraphShiftHeld(record)) {
        selection->Toggle(m_hitObject);
    } else {
        selection->Clear();
        selection->Add(m_hitObject);
    }
    // The chain of layers down to the object is selected: each outer layer selects the
    // layer popped before it.
    IGPGraphObject* inner = static_cast<IGPGraphObject*>(m_layers.Pop(nullptr));
    while (IGPGraphObject* outer = static_cast<IGPGraphObject*>(m_layers.Pop(nullptr))) {
        if (IGPGraphSelection* outerSelection = outer->GetSelection())
            outerSelection->Add(inner);
        inner = outer;
    }
}

void CGraphPointer::ReleaseClick(IPATCommandHistory* history)
{
    auto* object = static_cast<IGPGraphObject*>(m_layers.Pop(nullptr));
    auto* layer = static_cast<IGPGraphObject*>(m_layers.Pop(nullptr));
    if (object == nullptr || layer == nullptr || history == nullptr)
        return;
    AddPointerCommand(history, MakeGraphCommandClick(layer, object));
}

void CGraphPointer::ReleaseRubberBand(IGPSurface* context, CMouserTrackInfo* record)
{
    if (IsGraphCtrlHeld(record))
        return;
    IGPGraphObject* layer = TopLayer();
    IGPGraphSelection* selection = layer != nullptr ? layer->GetSelection() : nullptr;
    IGPGraphSublist* children = layer != nullptr ? layer->GetChildren() : nullptr;
    if (selection == nullptr)
        return;
    if (!IsGraphShiftHeld(record))
        selection->Clear();
    if (children == nullptr)
        return;
    CGPRect band = GraphRubberBandOf(record);
    band.Offset(SaturatingNegate(record->seatOrigin.x), SaturatingNegate(record->seatOrigin.y));
    children->SelectIntersecting(context, selection, &band);
}
