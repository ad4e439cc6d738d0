#include "GP/IGPFocusHolder.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "common/object/MakeRef.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/drawing/CGPEmergerDrawer.h"
#include "gui/widgets/registry/CWidgetMouseShower.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CRedrawBatch.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/root/CWindowKeyHandlers.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

// note [root input]
// OnInput builds the widget-side record from the window's and hit-tests the root seat.
//   nothing hit        -> a leave or a double click on nothing (second detail 2) releases
//                         the current mouser; false
//   1 click outside,   -> the widget's OnMouse with the capture slot the hit test left in
//   2 button              the event (null for the tree)
//   3 pointer          -> OnMouse with the window's mouser slot, then the hover registry
//                         ends the input pass; redraw locked around both
//   4 wheel            -> nothing here (OnWheel); false
//   5 drag and drop    -> OnMouse with the root's drag capture slot; redraw locked
//   6 hit-test probe   -> OnMouse with no slot; the results go back into the window's
//                         record
// Kinds 0 and 7-255 are not input, and a closed root takes none: false, nothing touched.
// The redraw lock draws what the call asked when it is released.

namespace {

constexpr uint8_t kWindowActivation = 7;

bool LocksRedraw(uint8_t kind)
{
    return kind != kInputClickOutside && kind != kInputButton && kind != kInputHitProbe;
}

void ForgetMouser(IGPWidgetImpl* mouser)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetTemps* temps = registry != nullptr ? registry->GetTemps() : nullptr;
    if (CWidgetTempMousers* mousers = temps != nullptr ? temps->GetMousers() : nullptr)
        mousers->Forget(mouser);
}

// Everything a pointer record borrows for one input.
struct InputRun
{
    ArrangeRunObjects objects;
    IGPSeatStackerImpl stacker;
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
};

} // namespace

void CLKLayoutRooter::InitRootState(WidgetStateRecord* state) const
{
    const auto enable = static_cast<uint8_t>(m_context.rootSeat->GetWindowEnable());
    state->enabled = enable;
    state->inheritedEnabled = enable;
    state->mark = 1;
}

void CLKLayoutRooter::InitDrawContext(WidgetDrawContext* context, ArrangeRunObjects* run, IGPSurface* surface,
                                      const CGPRect* clip, IGPWidgetImpl* mouser)
{
    context->flag = 1;
    context->clip = *clip;
    context->rect = *clip;
    context->surface = surface;
    InitRootState(&run->state);
    context->state = run->state;
    context->recorders = {&run->horizontal, &run->vertical};
    context->beginnings = &run->beginnings;
    context->windowContext = &m_context;
    context->mouser = mouser;
}

void CLKLayoutRooter::Arrange(IGPSurface* surface, const CGPRect* windowRect)
{
    if (windowRect == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    // The area a popup opened from inside the window is placed in.
    m_context.windowRect = *windowRect;
    ArrangeRunObjects run;
    ArrangeContext context;
    run.Bind(&context);
    InitRootState(&run.state);
    context.windowContext = &m_context;
    context.gpWindow = m_context.gpWindow;
    context.surface = surface;
    context.rect = *windowRect;
    IGPWidgetSeatImpl* seat = m_context.rootSeat.Get();
    run.horizontal.Place(seat, windowRect->left, windowRect->Width());
    run.vertical.Place(seat, windowRect->top, windowRect->Height());

    CArrangeBatch* level = m_context.arrangeBatches->GetCurrent();
    level->Begin(false);
    seat->DoHorzArrange(&context, nullptr);
    seat->DoVertArrange(&context, nullptr);
    level->End(&m_context, 0, false);
    m_context.arrangeBatches->ReRequestStep(&m_context, false);
}

void CLKLayoutRooter::Draw(IGPSurface* surface, const CGPRect* clip)
{
    if (clip == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    ArrangeRunObjects run;
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    WidgetDrawContext context;
    InitDrawContext(&context, &run, surface, clip, m_context.currentMouser);
    context.seatPath = path.Get();
    m_context.emergerDrawer->Clear();
    m_context.rootSeat->Draw(surface, clip, &context, false);
    m_context.emergerDrawer->DrawAll(surface, &context);
    m_context.redrawBatch->FlushQueue(surface);
}

IGPSurface* CLKLayoutRooter::ProbeSurface(IGPWindow* window)
{
    IGPWindow* source = window != nullptr ? window : m_context.gpWindow;
    if (IGPSurface* surface = source != nullptr ? source->GetSurface() : nullptr)
        return surface;
    // A probe works without a window: it measures on a surface of its own.
    if (!m_probeSurface)
        m_probeSurface = std::make_unique<IGPSurfaceBuffer>();
    return m_probeSurface.get();
}

IGPWidgetImpl* CLKLayoutRooter::HitTest(const CGPPoint* point, CWidgetInputEvent* event)
{
    // Emerging widgets lie over the tree: they are tried first, and keep the capture slot
    // their hit test stored.
    if (IGPWidgetImpl* emerging = m_context.emergerDrawer->HitTest(point, event))
        return emerging;
    IGPWidgetSeatImpl* seat = m_context.rootSeat.Get();
    IGPWidgetImpl* hit = seat->HitTest(point, event, nullptr) ? seat->GetWidget() : nullptr;
    event->savedHitRect = event->rect;
    event->captureSlot = nullptr;
    if (hit != nullptr)
        event->hitSeat = seat;
    return hit;
}

// See note [root input].
bool CLKLayoutRooter::OnInput(IGPWindow* window, const CGPPoint* point, CRootInputEvent* record)
{
    if (m_closed || point == nullptr || record == nullptr || record->kind < kInputClickOutside ||
        record->kind > kInputHitProbe)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    InputRun run;
    CWidgetInputEvent event(record->kind, record->secondDetail, record->detail, 0, &m_context,
                            &run.objects.horizontal, &run.objects.vertical, record->keyState, record->extra,
                            &run.objects.styles, run.path.Get(), 0);
    event.stacker = &run.stacker;
    event.cursorSupplier = m_context.cursorSupplier;
    event.includeInactive = record->includeInactive;
    event.searchRoot = record->searchRoot;
    event.surface = ProbeSurface(window);

    RefPtr<IGPWidgetImpl> hit(HitTest(point, &event));
    if (!hit) {
        if (record->secondDetail == kPointerLeave)
            ReleaseMouser(point, &event);
        // The platform reports a drag leaving at the pointer, mostly outside every widget.
        if (record->kind == kInputDragDrop && record->secondDetail == kPointerLeave)
            ReleaseDragCapture(point, &event);
        if (record->kind == kInputHitProbe)
            record->resultSeat = nullptr;
        return false;
    }
    const bool locked = LocksRedraw(record->kind);
    if (locked)
        m_context.redrawBatch->Lock();
    bool handled = false;
    switch (record->kind) {
    case kInputPointer:
        handled = hit->OnMouse(point, &m_context.currentMouser, &event);
        if (CWidgetRegistry* registry = GetWidgetRegistry()) {
            if (CWidgetMouseShower* shower = registry->GetMouseShower(false))
                shower->EndInput();
        }
        break;
    case kInputWheel:
        break;
    case kInputDragDrop:
        handled = hit->OnMouse(point, &m_dragCapture, &event);
        break;
    case kInputHitProbe:
        handled = hit->OnMouse(point, nullptr, &event);
        // What the tree recorded, else what the root's own hit test found.
        record->resultWidget = event.resultWidget != nullptr ? event.resultWidget : hit.Get();
        record->resultSeat = event.resultSeat != nullptr ? event.resultSeat : event.hitSeat;
        record->resultThird = event.resultThird;
        break;
    default:
        handled = hit->OnMouse(point, event.captureSlot, &event);
        break;
    }
    if (locked) {
        IGPSurface* surface = m_context.gpWindow != nullptr ? m_context.gpWindow->GetSurface() : nullptr;
        m_context.redrawBatch->Unlock(surface, m_context.currentMouser, false, false);
    }
    return handled;
}

IGPWidgetImpl* CLKLayoutRooter::FindWidgetAt(const CGPPoint* point, IGPWidgetImpl* searchRoot,
                                             uint32_t includeInactive, IGPWidgetSeatImpl** seat)
{
    CRootInputEvent probe(kInputHitProbe, 0, 0, 0, 0);
    probe.includeInactive = static_cast<uint8_t>(includeInactive != 0 ? 1 : 0);
    probe.searchRoot = searchRoot;
    const bool handled = OnInput(nullptr, point, &probe);
    if (seat != nullptr)
        *seat = probe.resultSeat;
    return handled ? probe.resultWidget : nullptr;
}

void CLKLayoutRooter::ReleaseDragCapture(const CGPPoint* point, CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> holder(m_dragCapture);
    if (!holder)
        return;
    m_dragCapture = nullptr;
    holder->OnDragLeave(point, event);
}

void CLKLayoutRooter::ReleaseMouser(const CGPPoint* point, CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> mouser(m_context.currentMouser);
    if (!mouser)
        return;
    mouser->OnMouseLeave(point, event);
    ForgetMouser(mouser.Get());
    m_context.currentMouser = nullptr;
}

bool CLKLayoutRooter::OnWheel(IGPWidgetImpl* target, IGPWindow*, const CGPPoint* point, int32_t delta,
                              uint32_t keyState)
{
    if (m_closed || target == nullptr || point == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> held(target);
    InputRun run;
    CWidgetInputEvent event(kInputWheel, 0, 0, 0, &m_context, &run.objects.horizontal, &run.objects.vertical,
                            keyState, 0, &run.objects.styles, run.path.Get(), 0);
    event.stacker = &run.stacker;
    event.wheelDelta = delta;
    event.cursorSupplier = m_context.cursorSupplier;
    event.surface = ProbeSurface(nullptr);
    m_context.redrawBatch->Lock();
    const bool handled = target->OnMouse(point, nullptr, &event);
    if (handled)
        ReleaseMouser(point, &event);
    IGPSurface* surface = m_context.gpWindow != nullptr ? m_context.gpWindow->GetSurface() : nullptr;
    m_context.redrawBatch->Unlock(surface, nullptr, false, false);
    return handled;
}

bool CLKLayoutRooter::OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, uint32_t state)
{
    if (m_closed)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    CWidgetKeyEvent event(window, static_cast<uint8_t>(m_context.rootSeat->GetWindowEnable()), &m_context,
                          this);
    if (m_keyHandlers && m_keyHandlers->Dispatch(code, modifiers, state, &event))
        return true;
    // The focused widget is asked first; a key it leaves goes through the tree in order.
    if (RefPtr<IGPWidgetImpl> focused = FocusedWidget()) {
        if (focused->OfferKey(code, modifiers, state, &event))
            return true;
        event.askedFirst = focused.Get();
    }
    // The seat passes the key on without an answer of its own; a widget that took it says
    // so in the event.
    return m_context.rootSeat->OnKey(code, modifiers, state, &event) || event.handled != 0;
}

bool CLKLayoutRooter::OfferAccessKey(IGPWindow* window, uint32_t code, uint32_t modifiers, uint32_t state,
                                     const std::vector<IGPWidgetImpl*>& widgets)
{
    if (m_closed || widgets.empty())
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    CWidgetKeyEvent event(window, static_cast<uint8_t>(m_context.rootSeat->GetWindowEnable()), &m_context,
                          this);
    return CWindowKeyHandlers::OfferInTurn(widgets, code, modifiers, state, &event);
}

// Typed text belongs to the focused widget alone; only a window without one offers it to
// the tree in order.
bool CLKLayoutRooter::OnKey2(IGPWindow* window, const char* text)
{
    if (m_closed || text == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    CWidgetKeyEvent event(window, static_cast<uint8_t>(m_context.rootSeat->GetWindowEnable()), &m_context,
                          nullptr);
    if (RefPtr<IGPWidgetImpl> focused = FocusedWidget())
        return focused->OfferChar(text, &event);
    return m_context.rootSeat->OnText(text, &event) || event.handled != 0;
}

IGPWidgetImpl* CLKLayoutRooter::FocusedWidget() const
{
    auto* holder = dynamic_cast<IGPFocusHolder*>(m_focuser.Get());
    return holder != nullptr && holder->HoldsFocus() ? m_focuser.Get() : nullptr;
}

IGPWidgetSeatImpl* CLKLayoutRooter::SetActive(bool active)
{
    CWidgetSeatRootNode* seat = m_context.rootSeat.Get();
    const uint32_t value = active ? 1 : 0;
    const uint32_t old = seat->GetWindowEnable() != 0 ? 1 : 0;
    if (value != old) {
        seat->SetWindowEnable(value);
        seat->OnStateChanged(kWindowActivation, old, value);
    }
    return seat;
}
