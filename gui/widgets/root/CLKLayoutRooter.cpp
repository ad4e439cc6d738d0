#include "gui/widgets/root/CLKLayoutRooter.h"

#include "GP/IGPFindRectCallback.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "GP/IGPWindowObject.h"
#include "GP/WidgetStateRecord.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "gui/painting/pool/CLQObjectMap.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/cursor/CWidgetCursorPlayer.h"
#include "gui/widgets/drawing/CGPEmergerDrawer.h"
#include "gui/widgets/names/CWidgetNameTable.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetRootersRegistry.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CRedrawBatch.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/root/CTimerTask.h"
#include "gui/widgets/root/CWindowKeyHandlers.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"
#include "gui/widgets/state/WidgetStateFill.h"
#include "gui/widgets/temporaries/CWidgetTempFocusers.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

// note [binding]
// SetGPWindow stores the platform window, starts the window's timer list on its publisher
// (which makes the platform run its window timer), registers the root with the
// widget-layer registry once, so that widgets ask it before they bubble an arrange
// request, and subscribes the root's own tick (timer 100, every 90 ms) unless the count
// word's flag says it is subscribed. Binding another window first stops the timer list on
// the old one: the list keeps its nodes and follows the new window. Close drops the timer
// tasks, the root tick and every node, stops the list, unregisters the root, forgets the
// platform window and lets go of every pending arrangement and redraw undone: they hold
// their widgets (a page change's pages, and a common ancestor that may be the root itself),
// which would otherwise stay with the closed window until a pass took them. A closed root
// refuses input. Close may be called any number of times, and a later SetGPWindow, with the
// same window or another, binds the root again. While no platform window is bound every
// request that reaches the root is ignored, and nothing is drawn through the redraw path.

namespace {

constexpr char kPluginNameQuery[] = "plugin_name@" GP_WINDOW_QUERY_DOMAIN;
constexpr char kWindowNameQuery[] = "window_name@" GP_WINDOW_QUERY_DOMAIN;
constexpr char kPopupperQuery[] = "popuper@" GP_WINDOW_QUERY_DOMAIN;

CWidgetRootersRegistry* Rooters()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetRooters() : nullptr;
}

} // namespace

CLKLayoutRooter::CLKLayoutRooter(IGPWidgetImpl* topWidget, IQXVObject* tooltipPopupper,
                                 IGPWidgetImpl* popupSashWidget)
    : IGPWidgetImpl(1), m_names(std::make_unique<CWidgetNameTable>()),
      m_widgetTimers(std::make_unique<IGPWidgetTimers>()),
      m_pieceManager(std::make_unique<CWidgetPieceManager>())
{
    m_context.rootSeat = RefPtr<CWidgetSeatRootNode>::Adopt(new CWidgetSeatRootNode(this));
    m_context.arrangeBatches = std::make_unique<CArrangeBatchStack>();
    m_context.redrawBatch = std::make_unique<CRedrawBatch>(this);
    m_context.pieceManager = m_pieceManager.get();
    m_context.cursorPlayer = std::make_unique<CWidgetCursorPlayer>();
    m_context.widgetTimers = m_widgetTimers.get();
    m_context.emergerDrawer = std::make_unique<CGPEmergerDrawer>();
    m_context.popupSashWidget = popupSashWidget;
    m_context.tooltipPopupper = tooltipPopupper;
    if (topWidget != nullptr)
        m_context.rootSeat->SetWidget(topWidget);
}

CLKLayoutRooter::~CLKLayoutRooter()
{
    // A root left bound would stay in the registry's list after it is gone.
    Unbind();
    m_focuser = nullptr;
    if (m_context.rootSeat)
        m_context.rootSeat->ClearChild();
}

IGPWidgetSeatImpl* CLKLayoutRooter::GetRootSeat() const
{
    return m_context.rootSeat.Get();
}

bool CLKLayoutRooter::IsKindOf(const char* kind)
{
    if (!StrEqualNoCase(kind, kGPWindowSizeableKind))
        return false;
    return m_context.windowObject != nullptr && m_context.windowObject->IsKindOf(kind);
}

IGPPopupper* CLKLayoutRooter::GetPopupper()
{
    return m_context.windowObject != nullptr ? m_context.windowObject->QueryPopupper(kPopupperQuery)
                                             : nullptr;
}

void CLKLayoutRooter::NotifyParent(uint32_t code, void* record, void*, uintptr_t)
{
    AnswerStateQuery(code, static_cast<WidgetStateRecord*>(record));
}

void CLKLayoutRooter::AnswerStateQuery(uint32_t code, WidgetStateRecord* state)
{
    if (state == nullptr)
        return;
    if ((code & kFillDisplay) != 0)
        state->display = 0;
    if ((code & kFillSelected) != 0)
        state->selected = 0;
    if ((code & kFillMark) != 0)
        state->mark = 1;
}

// Sizes a subtree kept before it came into the window were measured without the window's
// surface, on which texts measure nothing: they are measured again here.
void CLKLayoutRooter::OnChildAttached(IGPWidgetImpl* newcomer)
{
    if (m_names && newcomer != nullptr)
        m_names->AddSubtree(newcomer, kNamesBoth);
    DropSubtreeSizeCaches(newcomer);
}

void CLKLayoutRooter::OnChildDetached(IGPWidgetImpl* widget)
{
    if (m_names && widget != nullptr)
        m_names->RemoveSubtree(widget, kNamesBoth);
    if (m_focuser && IsAncestorWidget(m_focuser.Get(), widget))
        m_focuser = nullptr;
}

void CLKLayoutRooter::AddFocuser(IGPWidgetImpl* focuser)
{
    if (RefPtr<IGPWidgetImpl> old = CWidgetTempFocusers::Keep(m_focuser, focuser))
        old->RedrawLater();
}

bool CLKLayoutRooter::IsRequestPending(IGPWidgetImpl* widget, uint8_t code)
{
    return code == kRequestArrange && m_context.arrangeBatches &&
           m_context.arrangeBatches->GetCurrent()->IsSender(widget);
}

// See note [binding].
void CLKLayoutRooter::SetGPWindow(IGPWindow* window)
{
    if (window == nullptr || (window == m_context.gpWindow && m_bound))
        return;
    if (window != m_context.gpWindow)
        m_widgetTimers->Stop();
    m_context.gpWindow = window;
    // The first binding: what the tree measured before had no surface (see OnChildAttached).
    if (!m_bound && GetRootSeat() != nullptr)
        DropSubtreeSizeCaches(GetRootSeat()->GetWidget());
    m_bound = true;
    m_closed = false;
    m_widgetTimers->Start(window->GetPublisher());
    if (CWidgetRootersRegistry* rooters = Rooters())
        (void)rooters->Add(this);
    if (!IsTimerSubscribed()) {
        SetCountByte(GetCountByte() | kRootTimerFlag);
        (void)m_widgetTimers->Add(kRootTimerId, kRootTimerInterval, this);
    }
}

void CLKLayoutRooter::Close()
{
    // Dropping the root tick may release the last reference to the root.
    RefPtr<IGPWidgetImpl> protector(this);
    Unbind();
}

void CLKLayoutRooter::Unbind()
{
    // A drop target still in the drag slot forgets it as the drag leaves: the slot goes
    // with the root, and the target may outlive it.
    ReleaseDragCapture(nullptr, nullptr);
    if (m_timerTasks)
        m_timerTasks->RemoveAll();
    if (IsTimerSubscribed()) {
        m_widgetTimers->Remove(kRootTimerId, this);
        SetCountByte(GetCountByte() & ~kRootTimerFlag);
    }
    m_widgetTimers->Clear();
    m_widgetTimers->Stop();
    m_bound = false;
    m_closed = true;
    if (CWidgetRootersRegistry* rooters = Rooters())
        rooters->Remove(this);
    // See note [binding]. The window goes first, so that what a released widget asks on its
    // way out is ignored.
    m_context.gpWindow = nullptr;
    m_context.arrangeBatches->DropPending();
    m_context.redrawBatch->DropPending();
}

void CLKLayoutRooter::AddTimerTask(uint16_t timerId, uint32_t interval, IQXVObject* target)
{
    if (target == nullptr || interval == 0)
        return;
    if (!m_timerTasks)
        m_timerTasks = std::make_unique<CLQObjectMap>();
    RefPtr<IQXVObject> task = RefPtr<IQXVObject>::Adopt(m_timerTasks->Find(target, true));
    if (!task) {
        task = RefPtr<IQXVObject>::Adopt(new CTimerTask(target));
        if (!m_timerTasks->Add(target, task.Get()))
            return;
    }
    (void)m_widgetTimers->Add(timerId, interval, task.Get());
}

void CLKLayoutRooter::RemoveTimerTask(uint16_t timerId, IQXVObject* target)
{
    IQXVObject* task = m_timerTasks && target != nullptr ? m_timerTasks->Find(target, false) : nullptr;
    if (task != nullptr)
        m_widgetTimers->Remove(timerId, task);
}

int32_t CLKLayoutRooter::GetTimerTaskCount() const
{
    return m_timerTasks ? m_timerTasks->GetCount() : 0;
}

void CLKLayoutRooter::OnTimer(uint16_t timerId, uint64_t)
{
    if (timerId != kRootTimerId)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    m_context.arrangeBatches->Timer(&m_context);
    IGPSurface* surface = m_context.gpWindow != nullptr ? m_context.gpWindow->GetSurface() : nullptr;
    m_context.redrawBatch->TimerFlush(surface);
}

CWindowKeyHandlers* CLKLayoutRooter::GetKeyHandlers()
{
    if (!m_keyHandlers)
        m_keyHandlers = std::make_unique<CWindowKeyHandlers>();
    return m_keyHandlers.get();
}

bool CLKLayoutRooter::SetTopWidget(IGPWidgetImpl* widget, IGPWidgetImpl* inner, IGPWidgetImpl* foreLayout)
{
    return m_context.rootSeat->WrapWidget(widget, inner, foreLayout);
}

void CLKLayoutRooter::DropPopupSashWidget(IGPWidgetImpl* widget)
{
    if (widget == nullptr || widget != m_context.popupSashWidget)
        return;
    widget->SetPopupState(0);
    m_context.popupSashWidget = nullptr;
}

void CLKLayoutRooter::RedrawPieces(IGPSurface* surface, const CGPRect* rect)
{
    if (surface != nullptr && rect != nullptr)
        m_pieceManager->RedrawPieces(surface, rect);
}

const char* CLKLayoutRooter::QueryText(const char* name)
{
    const char* text = m_context.windowObject != nullptr ? m_context.windowObject->QueryText(name) : nullptr;
    return text != nullptr ? text : "";
}

void CLKLayoutRooter::DescribeWindow(WidgetLocation* location)
{
    if (location == nullptr)
        return;
    location->pluginName = QueryText(kPluginNameQuery);
    location->windowName = QueryText(kWindowNameQuery);
    IGPWidgetImpl* top = m_context.rootSeat->GetWidget();
    location->topWidgetId = top != nullptr ? top->GetId() : 0;
    for (int index = 0; index < 2; ++index) {
        const char* text = location->pathTexts[index];
        if (text != nullptr && text[0] != '\0')
            location->pathResults[index] = text + 1;
    }
}

void CLKLayoutRooter::TellFoundRect(const CWidgetRequest* request)
{
    if (request->callback == nullptr)
        return;
    const GPFoundRect found = {request->point.x,
                               request->point.y,
                               request->rect.left,
                               request->rect.top,
                               request->rect.right,
                               request->rect.bottom,
                               0,
                               0};
    request->callback->OnFoundRect(&found);
}

void CLKLayoutRooter::PushPlace(CWidgetRequest* request)
{
    if (request->stacker != nullptr)
        request->stacker->Push(SeatStackRecord{CGPPoint(), request->rect});
}

void CLKLayoutRooter::OnRedrawRequest(CWidgetRequest* request)
{
    if (request->needsTarget != 0) {
        // No widget on the way took the target: the whole top widget is redrawn.
        request->target = m_context.rootSeat->GetWidget();
        request->seat = m_context.rootSeat.Get();
        if (request->resetSeatRect != 0)
            m_context.rootSeat->GetOwnRect(&request->seatRect);
        request->needsTarget = 0;
        request->resetSeatRect = 0;
    }
    request->mouser = m_context.currentMouser;
    (void)m_context.redrawBatch->Add(m_context.gpWindow->GetSurface(), request);
}

void CLKLayoutRooter::OnRequest(uint8_t code, CWidgetRequest* request)
{
    if (request == nullptr || m_context.gpWindow == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    request->windowContext = &m_context;
    CArrangeBatch* level = m_context.arrangeBatches->GetCurrent();
    switch (code) {
    case kRequestRectInWindow:
        PushPlace(request);
        break;
    case kRequestRectInRoot:
        m_context.gpWindow->ClientToScreenRect(&request->rect);
        PushPlace(request);
        break;
    case kRequestFindRect:
        TellFoundRect(request);
        break;
    case kRequestCurrentMouser:
        request->mouser = m_context.currentMouser;
        break;
    case kRequestBeginArrangeBatch:
        level->Begin(true);
        break;
    case kRequestArrange:
        (void)level->Add(request);
        break;
    case kRequestEndArrangeBatch:
        level->End(&m_context, 0, request->flush != 0);
        break;
    case kRequestLockRedraw:
        m_context.redrawBatch->Lock();
        break;
    case kRequestRedraw:
        OnRedrawRequest(request);
        break;
    case kRequestUnlockRedraw:
        request->mouser = m_context.currentMouser;
        m_context.redrawBatch->Unlock(m_context.gpWindow->GetSurface(), request->mouser, false, false);
        break;
    case kRequestDescribeLocation:
        DescribeWindow(request->location);
        break;
    default:
        // Codes 1, 2 and 14-17 have done their work on the way; others mean nothing here.
        break;
    }
}
