/*
 * Turns a widget's mouse, key and text input into tool gestures, undoable commands and in-place
 * text editing on one graph. Changes run through RunCommand or the creating tool into the command
 * history, whose modified and extent bits record what happened; GetContentSize uses up the extent
 * bit. The edited object, its rectangle and the pending object live in the shared graph editor, so
 * GetEditedObject and EditedText first check that the editor belongs to this plotter. A double
 * click relies on the press before it, which leaves the pending object that it then opens for
 * editing.
 */
#include "gui/graph/editor/plotter/CGraphPlotter.h"

#include <limits>
#include <new>

#include "GP/IGPGraphNotifier.h"
#include "GP/IGPGraphObject.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "PAT/IPATCommand.h"
#include "common/graphics/CGPCursor.h"
#include "common/graphics/CGPRect.h"
#include "common/text/LQText.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphTexter.h"
#include "gui/graph/editor/GraphCommandMakers.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/graph/editor/plotter/CGraphEditor.h"
#include "gui/graph/editor/tools/CGraphCreator.h"
#include "gui/graph/editor/tools/CGraphPointer.h"
#include "gui/graph/editor/tools/IGPGraphTrackerImpl.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/richtext/editor/IExFocusHost.h"

// note [graph plotter input]
// A press or a cursor query chooses the tool afresh: the creating tool while the factory
// has a default name, else the pointer. Drags, releases, double clicks and the drag
// rectangle use the tool chosen last. While a text is edited, input inside its edit
// rectangle (the edited object's bounds, moved by the record's origin) goes to the text
// instead of the tool.
//
// Text editing states: none; pending (a press without immediate editing remembers the
// object it hit and ends any edit); editing (a double click on the pending object, or any
// press with immediate editing, starts editing that object when it is a text holder).

namespace {

// Arrow and Delete codes are compared whole, mark included, so Left arrives as 0x7f000025. Letters
// are compared after OnKeyDown has masked the top byte off.
constexpr uint32_t kGraphKeyDownMark = 0x7f000000;
constexpr uint32_t kGraphKeyLeft = kGraphKeyDownMark | 0x25;
constexpr uint32_t kGraphKeyUp = kGraphKeyDownMark | 0x26;
constexpr uint32_t kGraphKeyRight = kGraphKeyDownMark | 0x27;
constexpr uint32_t kGraphKeyDown = kGraphKeyDownMark | 0x28;
constexpr uint32_t kGraphKeyDelete = kGraphKeyDownMark | 0x2e;
constexpr uint32_t kGraphShiftFlag = 0x20;
constexpr uint32_t kGraphCtrlFlag = 0x40;
constexpr uint8_t kGraphCursorIBeam = 1;

// Where the edited text sits in the window: the edit rectangle's corner moved by the origin.
CGPPoint EditTextOrigin(const CMouserTrackInfo* record)
{
    // The record is read unchecked: each caller has already passed IsInEditRect, which turns a
    // null record away. With the rectangle's left at 10 and seatOrigin.x at 200, the text starts
    // at x 210.
    const CGPRect& rect = GetGraphEditor().GetEditRect();
    return CGPPoint(SaturatingAdd(rect.left, record->seatOrigin.x),
                    SaturatingAdd(rect.top, record->seatOrigin.y));
}

} // namespace

// Tracker and root are allocated with nothrow and may stay null, so their users must cope with
// that. The history comes from plain new, which is why the rest of the class uses it without a
// check.
CGraphPlotter::CGraphPlotter()
    : m_tracker(RefPtr<IGPGraphTracker>::Adopt(new (std::nothrow) IGPGraphTrackerImpl)),
      m_history(RefPtr<CGraphCommandHistory>::Adopt(new CGraphCommandHistory))
{
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new (std::nothrow) CGraphDefaultRoot);
    if (root) {
        // The root is reference counted and may outlive the plotter, so this link back has to be
        // cut again wherever the plotter lets go of a root: in SetRoot and in the destructor.
        root->SetPlotter(this);
        m_root = RefPtr<IGPGraphObject>(root.Get());
    }
}

// The history goes first: its commands still reach into the graph when they are dropped
// (a delete command takes its objects out of their lists), so the graph must be whole.
CGraphPlotter::~CGraphPlotter()
{
    // The editor is shared between plotters and would otherwise still name this one after it is
    // gone. It must forget the plotter while the graph and its texts still exist.
    GetGraphEditor().ForgetPlotter(this);
    m_history = nullptr;
    if (auto* root = dynamic_cast<CGraphDefaultRoot*>(m_root.Get()))
        root->SetPlotter(nullptr);
    m_root = nullptr;
    m_factory = nullptr;
    m_tracker = nullptr;
    // A plain pointer into one of the two tools below, so it is cleared before they are freed.
    m_currentTool = nullptr;
    m_creator.reset();
    m_pointer.reset();
}

bool CGraphPlotter::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "IGPGraphPlotter") || StrEqualNoCase(kind, "CGraphPlotter");
}

IGPGraphObject* CGraphPlotter::GetRoot()
{
    // Tries again if the constructor could not allocate a root. The answer can still be null, and
    // callers check for it.
    if (!m_root) {
        auto root = RefPtr<CGraphDefaultRoot>::Adopt(new (std::nothrow) CGraphDefaultRoot);
        if (root) {
            root->SetPlotter(this);
            m_root = RefPtr<IGPGraphObject>(root.Get());
        }
    }
    return m_root.Get();
}

void CGraphPlotter::SetRoot(IGPGraphObject* root)
{
    // Null is ignored, so a root once set is never taken away here. Setting the same root again
    // returns early, which keeps a running text edit alive.
    if (root == nullptr || root == m_root.Get())
        return;
    // Texts of the old graph are no longer edited here.
    GetGraphEditor().ForgetPlotter(this);
    // Has to come before the assignment to m_root, which may release the last reference to the old
    // root.
    if (auto* old = dynamic_cast<CGraphDefaultRoot*>(m_root.Get()))
        old->SetPlotter(nullptr);
    m_root = RefPtr<IGPGraphObject>(root);
    if (auto* fresh = dynamic_cast<CGraphDefaultRoot*>(root))
        fresh->SetPlotter(this);
    // Only the extent bit is set: a replaced graph has a new size but does not count as modified
    // by the user.
    m_history->SetFlags(true, kExtentBit);
}

void CGraphPlotter::SetFactory(IQXVObject* factory)
{
    // Null is a valid argument and clears the factory, after which ChooseTool falls back to the
    // pointer. Only a non-null object that fails the cast is refused.
    auto* asFactory = dynamic_cast<IPATFactory*>(factory);
    if (factory != nullptr && asFactory == nullptr)
        return;
    m_factory = RefPtr<IPATFactory>(asFactory);
}

void CGraphPlotter::SetTracker(IQXVObject* tracker)
{
    // As with the factory, null clears the tracker; Draw and the tools then receive a null
    // tracker.
    auto* asTracker = dynamic_cast<IGPGraphTracker*>(tracker);
    if (tracker != nullptr && asTracker == nullptr)
        return;
    m_tracker = RefPtr<IGPGraphTracker>(asTracker);
}

// Axis 1 is the horizontal step at index 0, axis 0 the vertical step at index 1.
uint8_t CGraphPlotter::GetGridStep(uint8_t axis)
{
    // The mask keeps the index at 0 or 1 whatever the caller passes: axis 3 gives 3 ^ 1 = 2,
    // masked to 0. A stray axis can therefore never read the arrow steps at indexes 2 and 3.
    return m_options[(axis ^ 1) & 1];
}

void CGraphPlotter::SetGridStep(uint8_t axis, uint8_t step)
{
    // Zero is stored as 1, so the align-to-grid commands never receive a grid step of zero.
    m_options[(axis ^ 1) & 1] = step == 0 ? 1 : step;
}

void CGraphPlotter::GetArrowSteps(uint8_t* ctrlMultiplier, uint8_t* shiftAddition)
{
    if (ctrlMultiplier != nullptr)
        *ctrlMultiplier = m_options[2];
    if (shiftAddition != nullptr)
        *shiftAddition = m_options[3];
}

void CGraphPlotter::SetArrowSteps(uint8_t ctrlMultiplier, uint8_t shiftAddition)
{
    // Both values are stored as given, zero included. The key step uses the multiplier plus one,
    // so zero makes Ctrl leave the step at one pixel, and a zero addition makes Shift do nothing.
    m_options[2] = ctrlMultiplier;
    m_options[3] = shiftAddition;
}

// The root until a layer is made current: each current object that is itself a layer
// leads one level deeper.
IGPGraphObject* CGraphPlotter::GetActiveLayer()
{
    // If the root's current object is a layer A, and A's current object is a plain shape without a
    // selection, the walk stops at A. A layer that is its own current object also stops it, as the
    // loop would not end otherwise. Null comes back only when there is no root.
    IGPGraphObject* candidate = GetRoot();
    while (candidate != nullptr) {
        IGPGraphSelection* selection = candidate->GetSelection();
        IGPGraphObject* current = selection != nullptr ? selection->GetCurrent() : nullptr;
        if (current == nullptr || current == candidate || current->GetSelection() == nullptr)
            return candidate;
        candidate = current;
    }
    return nullptr;
}

CGraphCreator* CGraphPlotter::Creator()
{
    // Made on first need and kept for the plotter's lifetime, so an object that takes several
    // presses to draw is still held by the same tool at the next press.
    if (!m_creator)
        m_creator.reset(new (std::nothrow) CGraphCreator);
    return m_creator.get();
}

CGraphMouser* CGraphPlotter::ChooseTool()
{
    // A missing factory and one with an empty name both mean the pointer. If the tool cannot be
    // allocated, m_currentTool becomes null and the next ToolInUse chooses again.
    if (m_factory && !m_factory->IsNameEmpty()) {
        m_currentTool = Creator();
    } else {
        if (!m_pointer)
            m_pointer.reset(new (std::nothrow) CGraphPointer);
        m_currentTool = m_pointer.get();
    }
    return m_currentTool;
}

CGraphMouser* CGraphPlotter::ToolInUse()
{
    // Does not look at the factory again while a tool is set. A drag or release therefore reaches
    // the tool that took the press even if the factory was changed in between.
    return m_currentTool != nullptr ? m_currentTool : ChooseTool();
}

void CGraphPlotter::GetDragRect(CMouserTrackInfo* record, CGPRect* rect)
{
    if (CGraphMouser* tool = ToolInUse())
        tool->GetDragRect(GetRoot(), record, rect);
}

bool CGraphPlotter::SetCursor(CWidgetInputEvent* event, const CGPPoint* origin, const CGPPoint* point,
                              CGPCursor* cursor)
{
    if (origin == nullptr || point == nullptr || cursor == nullptr)
        return false;
    // The edited text is asked first, so the I-beam shows over it whichever tool would be chosen,
    // and the tool in use stays as it is.
    if (GetEditedObject() != nullptr && IsInEditRect(*origin, *point)) {
        cursor->SetStandard(kGraphCursorIBeam);
        return true;
    }
    CGraphMouser* tool = ChooseTool();
    if (tool == nullptr)
        return false;
    // Window to graph coordinates: point 150 with origin 100 gives 50. The difference is taken in
    // 64 bits because point 0 minus an origin of -2147483648 does not fit 32 bits; it is held at
    // 2147483647 instead.
    const CGPPoint graphPoint(SaturateToInt32(static_cast<int64_t>(point->x) - origin->x),
                              SaturateToInt32(static_cast<int64_t>(point->y) - origin->y));
    return tool->SetCursor(event, GetRoot(), m_tracker.Get(), &graphPoint, cursor);
}

void CGraphPlotter::RunCommand(IPATCommand* command)
{
    // The command arrives without a reference of its own, so PATRefused::Release leaves it to the
    // history to dispose of one it will not keep. Do not touch the command after this call. A null
    // command adds nothing to the history, but the bits below are still set.
    if (command != nullptr)
        m_history->Add(command, PATExecute::Yes, PATRefused::Release);
    m_history->SetFlags(true, kModifiedBit | kExtentBit);
}

void CGraphPlotter::AddObject(IGPGraphObject* object, IGPGraphObject* layer)
{
    if (object == nullptr)
        return;
    // No layer given means the one the user is working in, which may lie several levels below the
    // root.
    if (layer == nullptr)
        layer = GetActiveLayer();
    if (Creator() != nullptr)
        CGraphCreator::AddAsCommand(m_history.Get(), layer, object);
    m_history->SetFlags(true, kModifiedBit | kExtentBit);
}

void CGraphPlotter::DeleteObject(IGPGraphObject* object)
{
    RunCommand(MakeGraphCommandDeleteObject(object));
}

void CGraphPlotter::OffsetLayerSelection(IGPGraphObject* layer, int32_t dx, int32_t dy)
{
    RunCommand(MakeGraphCommandOffset(layer, dx, dy));
}

void CGraphPlotter::AlignLayerToGrid(uint8_t mode, IGPGraphObject* layer)
{
    // Axis 1 is passed first, so the maker receives the horizontal step before the vertical one.
    RunCommand(MakeGraphCommandAlignToGrid(layer, mode, GetGridStep(1), GetGridStep(0)));
}

void CGraphPlotter::FlipPair(IGPGraphObject* first, IGPGraphObject* second)
{
    RunCommand(MakeGraphCommandFlipPair(first, second));
}

void CGraphPlotter::OffsetSelection(int32_t dx, int32_t dy)
{
    // The active layer is looked up at each call, so this and the commands below act on the
    // selection of the innermost current layer, not on the root's.
    RunCommand(MakeGraphCommandOffset(GetActiveLayer(), dx, dy));
}

void CGraphPlotter::AlignSelection(uint8_t horizontal, uint8_t vertical)
{
    RunCommand(MakeGraphCommandAlign(GetActiveLayer(), horizontal, vertical));
}

void CGraphPlotter::AlignSelectionToGrid(uint8_t mode)
{
    RunCommand(MakeGraphCommandAlignToGrid(GetActiveLayer(), mode, GetGridStep(1), GetGridStep(0)));
}

void CGraphPlotter::SameSizeSelection(uint8_t mode)
{
    RunCommand(MakeGraphCommandSameSize(GetActiveLayer(), mode));
}

void CGraphPlotter::SpaceSelection(int32_t horizontalGap, int32_t verticalGap)
{
    RunCommand(MakeGraphCommandSpace(GetActiveLayer(), horizontalGap, verticalGap));
}

void CGraphPlotter::SpaceSelectionEvenly(uint8_t mode)
{
    RunCommand(MakeGraphCommandSpaceEvenly(GetActiveLayer(), mode));
}

void CGraphPlotter::FlipSelection()
{
    RunCommand(MakeGraphCommandFlip(GetActiveLayer()));
}

void CGraphPlotter::DeleteSelection()
{
    RunCommand(MakeGraphCommandDelete(GetActiveLayer()));
}

void CGraphPlotter::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    IGPGraphObject* root = GetRoot();
    if (root == nullptr)
        return;
    // The tracker is drawn after the content so that its marks lie on top of the objects.
    root->Draw(surface, origin);
    root->DrawTracker(m_tracker.Get(), surface, origin);
}

void CGraphPlotter::Reset()
{
    // The order matters: the editor lets go of the texts, then the history drops its commands
    // while the graph is still whole, and only then is the graph emptied. The selection is cleared
    // before the children, so it never refers to objects already removed.
    GetGraphEditor().ForgetPlotter(this);
    m_history->Clear();
    IGPGraphObject* root = GetRoot();
    if (root == nullptr)
        return;
    if (IGPGraphSelection* selection = root->GetSelection())
        selection->Clear();
    if (IGPGraphSublist* children = root->GetChildren())
        children->RemoveAll();
}

IGPGraphObject* CGraphPlotter::GetEditedObject() const
{
    CGraphEditor& editor = GetGraphEditor();
    // An edit running in another plotter counts as none here, which keeps this plotter's input
    // away from a text that is not its own.
    return editor.GetPlotter() == this ? editor.GetEdited() : nullptr;
}

CGraphTexter* CGraphPlotter::EditedText() const
{
    CGraphEditor& editor = GetGraphEditor();
    return editor.GetPlotter() == this ? editor.GetEditedText() : nullptr;
}

bool CGraphPlotter::IsInEditRect(const CGPPoint& origin, const CGPPoint& point) const
{
    // Works on a copy, so the shared rectangle stays in graph coordinates. With left 10, right 60
    // and origin 100, x values from 110 to 159 are inside and 160 is outside.
    CGPRect rect = GetGraphEditor().GetEditRect();
    rect.Offset(origin.x, origin.y);
    return rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive);
}

bool CGraphPlotter::IsInEditRect(const CMouserTrackInfo* record) const
{
    // True also promises that EditedText() is not null; the mouse handlers dereference it on that
    // ground. The test uses the mouse's latest position, not the place of the press.
    return record != nullptr && EditedText() != nullptr &&
           IsInEditRect(record->seatOrigin, record->lastPoint);
}

// Only a text holder is edited; any other object ends the edit.
void CGraphPlotter::StartEditing(IGPGraphObject* object, IGPSurface* context)
{
    CGraphEditor& editor = GetGraphEditor();
    // Pressing the object already being edited must not restart its edit. A null object does not
    // return here, so StartEditing(nullptr) runs to the end and closes the edit.
    if (object != nullptr && object == GetEditedObject())
        return;
    CGPRect editRect;
    if (object != nullptr && object->IsTextHolder()) {
        // A holder may not have a text yet. It must have one before it becomes the edited object,
        // or there would be nothing to give the focus to below.
        object->EnsureText();
        object->GetBoundsFor(context, &editRect);
    } else {
        object = nullptr;
    }
    // Must precede SetEdited: EditedText asks the editor, and would afterwards return the new text
    // instead of the one losing the focus.
    if (CGraphTexter* old = EditedText())
        old->SetFocus(nullptr, false);
    // Another plotter's edit ends too: one text is edited at a time.
    if (IGPGraphObject* previous = editor.GetEdited())
        previous->SetEditing(false, nullptr);
    editor.SetEdited(object, this);
    if (object != nullptr) {
        object->SetEditing(true, &editor);
        editor.SetEditRect(editRect);
    }
    // Now answers for the new object. When the edit has just ended it is null and nothing takes
    // the focus.
    if (CGraphTexter* text = EditedText())
        text->SetFocus(nullptr, true);
    // Also reached when an object was offered that holds no text; the host then hears false.
    OnEditingChanged(object != nullptr);
}

bool CGraphPlotter::OnPress(IGPSurface* context, CMouserTrackInfo* record)
{
    if (record == nullptr)
        return false;
    // The text takes the press alone: no tool is chosen, and the pending object and the edit stay
    // as they are.
    if (IsInEditRect(record)) {
        const CGPPoint at = EditTextOrigin(record);
        int32_t result = 0;
        return EditedText()->MouseDown(&at, &record->lastPoint, &result);
    }
    CGraphMouser* tool = ChooseTool();
    if (tool == nullptr)
        return false;
    const bool answer = tool->OnPress(m_factory.Get(), GetRoot(), context, record);
    IGPGraphObject* hit = tool->GetHitObject(context, record);
    if (m_immediateEdit) {
        StartEditing(hit, context);
    } else {
        GetGraphEditor().SetPending(hit, this);
        // StartEditing(nullptr) itself reports false to the host, so the other branch has to do so
        // only when no edit was open. The host hears it once either way.
        if (GetEditedObject() != nullptr)
            StartEditing(nullptr, context);
        else
            OnEditingChanged(false);
    }
    return answer;
}

bool CGraphPlotter::OnDrag(IGPSurface* context, CMouserTrackInfo* record)
{
    if (record == nullptr)
        return false;
    if (IsInEditRect(record)) {
        const CGPPoint at = EditTextOrigin(record);
        int32_t result = 0;
        // The press point goes along with the current one so that the text knows both ends of the
        // drag.
        return EditedText()->MouseDrag(&at, &record->pressPoint, &record->lastPoint, &result);
    }
    CGraphMouser* tool = ToolInUse();
    return tool != nullptr && tool->OnDrag(m_tracker.Get(), context, record);
}

bool CGraphPlotter::OnRelease(IGPSurface* context, CMouserTrackInfo* record)
{
    if (record == nullptr)
        return false;
    bool answer = false;
    if (IsInEditRect(record)) {
        const CGPPoint at = EditTextOrigin(record);
        int32_t result = 0;
        answer = EditedText()->MouseUp(&at, &record->pressPoint, &record->lastPoint, &result);
    } else if (CGraphMouser* tool = ToolInUse()) {
        answer = tool->OnRelease(context, record, m_history.Get());
    }
    // Runs after either branch, since the object's bounds may have changed during the gesture. A
    // stale rectangle would send later input to the wrong receiver.
    if (IGPGraphObject* edited = GetEditedObject()) {
        CGPRect bounds;
        edited->GetBoundsFor(context, &bounds);
        GetGraphEditor().SetEditRect(bounds);
    }
    return answer;
}

bool CGraphPlotter::OnDoubleClick(IGPSurface* context, CMouserTrackInfo* record)
{
    if (record == nullptr)
        return false;
    if (IsInEditRect(record)) {
        const CGPPoint at = EditTextOrigin(record);
        int32_t result = 0;
        return EditedText()->MouseDownSelect(&at, &record->lastPoint, &result);
    }
    CGraphMouser* tool = ToolInUse();
    const bool answer = tool != nullptr && tool->OnDoubleClick(context, record);
    CGraphEditor& editor = GetGraphEditor();
    if (!m_immediateEdit && editor.GetPending() != nullptr) {
        // Held across the start: clearing the pending mark drops the editor's reference.
        RefPtr<IGPGraphObject> pending(editor.GetPending());
        // If the pending object holds no text, StartEditing treats it as null and simply ends any
        // edit. The pending mark is cleared in either case, so it serves one double click.
        StartEditing(pending.Get(), context);
        editor.SetPending(nullptr, nullptr);
    }
    // The tool is given no history for a double click, so the plotter reports an accepted one to
    // the notifier itself.
    if (answer && GetNotifier() != nullptr)
        GetNotifier()->OnGraphChanged();
    return answer;
}

// One pixel in the key's direction; Ctrl multiplies it by (multiplier + 1), Shift adds the
// pixel times the addition (defaults: 1, Ctrl 4, Shift 6, both 9). The move marks the graph
// as every other command does.
bool CGraphPlotter::MoveSelectionByKey(uint32_t code, uint32_t flags)
{
    int32_t dx = 0;
    int32_t dy = 0;
    switch (code) {
    case kGraphKeyLeft:
        dx = -1;
        break;
    case kGraphKeyUp:
        dy = -1;
        break;
    case kGraphKeyRight:
        dx = 1;
        break;
    case kGraphKeyDown:
        dy = 1;
        break;
    default:
        return false;
    }
    // Ctrl has to be applied before Shift. With the defaults both keys give 1 * 4 + 5 = 9; the
    // other order would give (1 + 5) * 4 = 24. The largest possible step is 256 + 255 = 511
    // pixels.
    int32_t step = 1;
    if ((flags & kGraphCtrlFlag) != 0)
        step *= m_options[2] + 1;
    if ((flags & kGraphShiftFlag) != 0)
        step += m_options[3];
    IGPGraphObject* layer = GetActiveLayer();
    if (layer == nullptr)
        return false;
    RunCommand(MakeGraphCommandOffset(layer, dx * step, dy * step));
    return true;
}

bool CGraphPlotter::OnKeyDown(uint32_t code, uint32_t flags)
{
    if (code == kGraphKeyLeft || code == kGraphKeyUp || code == kGraphKeyRight || code == kGraphKeyDown)
        return MoveSelectionByKey(code, flags);
    if (code == kGraphKeyDelete) {
        DeleteSelection();
        return true;
    }
    // Everything below is a Ctrl shortcut. Other keys are answered with false, so the caller can
    // treat them as not handled.
    if ((flags & kGraphCtrlFlag) == 0)
        return false;
    // Removes the key-down mark: 0x7f00005a becomes 0x5a, which is 'Z'. Both letter cases are
    // accepted, so Shift or Caps Lock makes no difference.
    const uint32_t key = code & 0x00FFFFFF;
    bool changed = false;
    if (key == 'Y' || key == 'y')
        changed = m_history->Redo();
    else if (key == 'Z' || key == 'z')
        changed = m_history->Undo();
    // A step back or forth changes the graph as much as the command did.
    if (changed)
        m_history->SetFlags(true, kModifiedBit | kExtentBit);
    return changed;
}

bool CGraphPlotter::OnKey(uint32_t code, uint32_t kind, uint32_t flags, int32_t* handled)
{
    bool answer = false;
    // While a text is edited it receives each key, whatever its kind. Delete and Ctrl+Z then go to
    // the text and leave the graph's objects and history alone.
    if (CGraphTexter* text = EditedText()) {
        int32_t result = 0;
        answer = text->HandleKey(code, flags, &result);
    } else if (kind == 1) {
        answer = OnKeyDown(code, flags);
    } else if (kind == 2) {
        answer = OnKeyUp(code, flags);
    }
    // Written only on success and never reset to 0, so the caller must initialise it.
    if (answer && handled != nullptr)
        *handled = 1;
    return answer;
}

bool CGraphPlotter::GetContentSize(int32_t* width, int32_t* height)
{
    // Answers once per change: the bit is cleared below, and further calls return false until
    // something sets it again.
    if (!m_history->TestFlags(kExtentBit))
        return false;
    // Stands as the extent if there is no root; the reported size is then 1 + 2 = 3 each way.
    CGPRect extent(0, 0, 1, 1);
    if (IGPGraphObject* root = GetRoot())
        root->GetExtent(&extent);
    // Cuts off what lies left of or above the origin. An extent from (-20, 0) to (100, 50) becomes
    // 100 by 50 and is reported as 102 by 52.
    extent.IntersectWith(0, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
    if (width != nullptr)
        *width = SaturatingAdd(extent.Width(), 2);
    if (height != nullptr)
        *height = SaturatingAdd(extent.Height(), 2);
    m_history->SetFlags(false, kExtentBit);
    return true;
}

bool CGraphPlotter::OnText(const char* text)
{
    CGraphTexter* edited = EditedText();
    return edited != nullptr && edited->HandleChar(text);
}

void CGraphPlotter::OnFocus(IQXVObject* object, bool focused)
{
    // An object that is no focus host, or a null one, still changes the focus, but with a null
    // host, as StartEditing does.
    if (CGraphTexter* edited = EditedText())
        edited->SetFocus(dynamic_cast<IExFocusHost*>(object), focused); // a host only if the object is one
}
