#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GP/ForwardGP.h"
#include "GP/IGPWidgetRooter.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WindowWidgetContext.h"

struct ArrangeRunObjects;
class CLQObjectMap;
class CRootInputEvent;
class IGPWidgetTimers;
class CWidgetNameTable;
class CWidgetPieceManager;
class CWindowKeyHandlers;
class IGPSurfaceBuffer;

// The root of one window's widget tree: the parent of the window's root seat, the one
// entry through which the window side reaches the tree (painting, pointer, wheel, keys,
// text, activation, closing and the root tick) and the end of every request a widget
// bubbles. It owns the window context. Counted (count 1 when made); flag bit 0 of the
// count word says the root is subscribed to its own tick. User-interface thread only.
class CLKLayoutRooter final : public IGPWidgetImpl, public IGPWidgetRooter
{
public:
    // topWidget goes into the root seat; tooltipPopupper is held with a reference;
    // popupSashWidget (not counted) is the widget of the window's main popup sash.
    CLKLayoutRooter(IGPWidgetImpl* topWidget, IQXVObject* tooltipPopupper, IGPWidgetImpl* popupSashWidget);

    // IQXVObject
    // "qui_window_sizeable" (any case) is the window object's answer, false without one;
    // every other kind is false.
    bool IsKindOf(const char* kind) override;

    // IGPWidget2
    const char* GetName() override { return "layout.rooter"; }
    IGPWindow* GetGPWindow() override { return m_context.gpWindow; }
    WindowWidgetContext* GetWindowContext() override { return &m_context; }
    IGPWidget2* GetParent() override { return nullptr; }
    // The window object's answer to "popuper@" + domain; null without one.
    IGPPopupper* GetPopupper() override;
    // The defaults of the inherited widget state (see AnswerStateQuery).
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override;
    // Every request ends here: OnRequest.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override { OnRequest(code, request); }
    // A hit-test probe through OnInput without a platform window; *seat (may be null)
    // always receives the probe's seat.
    IGPWidgetImpl* FindWidgetAt(const CGPPoint* point, IGPWidgetImpl* searchRoot, uint32_t includeInactive,
                                IGPWidgetSeatImpl** seat) override;
    CWidgetNameTable* GetNameSpace(uint8_t) override { return m_names.get(); }
    void OnChildAttached(IGPWidgetImpl* newcomer) override;
    // A subtree that takes the window's focuser with it takes the focus away from the window.
    void OnChildDetached(IGPWidgetImpl* widget) override;
    // The window keeps the focuser that holds its focus, so that a focuser gaining the focus
    // takes it from the one before (CWidgetTempFocusers::Keep), which is redrawn.
    void AddFocuser(IGPWidgetImpl* focuser) override;
    // The kept focuser while it holds the focus, else null.
    IGPWidgetImpl* FocusedWidget() const;

    // IGPWidgetRooter
    bool IsRequestPending(IGPWidgetImpl* widget, uint8_t code) override;

    // The window side.
    void SetWindowObject(IGPWindowObject* windowObject) { m_context.windowObject = windowObject; }
    IGPWindowObject* GetWindowObject() const { return m_context.windowObject; }
    // See note [binding] in the .cpp; the bound window again does nothing, null binds
    // nothing.
    void SetGPWindow(IGPWindow* window);
    // Undoes the binding and forgets the platform window; what requests left pending is let
    // go undone. A closed root takes no input until it is bound again; a second call changes
    // nothing.
    void Close();
    // Both passes of the whole tree within an arrange level of their own.
    void Arrange(IGPSurface* surface, const CGPRect* windowRect);
    // The whole tree, then the queued redraws.
    void Draw(IGPSurface* surface, const CGPRect* clip);
    // See note [root input] in CLKLayoutRooterInput.cpp.
    bool OnInput(IGPWindow* window, const CGPPoint* point, CRootInputEvent* event);
    // Wheel input to the target (the window side finds it); false without one.
    bool OnWheel(IGPWidgetImpl* target, IGPWindow* window, const CGPPoint* point, int32_t delta,
                 uint32_t keyState);
    // The key handlers first (Alt keys), else the root seat.
    bool OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, uint32_t state);
    // The key offered to the widgets in order as the key handlers offer it (Alt keys only):
    // the window's access keys. True when one took it.
    bool OfferAccessKey(IGPWindow* window, uint32_t code, uint32_t modifiers, uint32_t state,
                        const std::vector<IGPWidgetImpl*>& widgets);
    // Text input to the root seat.
    bool OnKey2(IGPWindow* window, const char* text);
    // The current mouser is told it lost the pointer and is forgotten.
    void ReleaseMouser(const CGPPoint* point, CWidgetInputEvent* event);
    // The window enable value follows the activation; the root seat is told of a change.
    // Answers the root seat.
    IGPWidgetSeatImpl* SetActive(bool active);
    // Made on first use.
    CWindowKeyHandlers* GetKeyHandlers();
    // Made on first use by GetKeyHandlers only; null before.
    CWindowKeyHandlers* FindKeyHandlers() const { return m_keyHandlers.get(); }
    // The root seat's replacement of the top widget (see IGPWidgetSeatImpl::WrapWidget).
    bool SetTopWidget(IGPWidgetImpl* widget, IGPWidgetImpl* inner, IGPWidgetImpl* foreLayout);
    // When the widget is the popup-sash widget, its popup-state byte is set to 0 and the
    // field cleared.
    void DropPopupSashWidget(IGPWidgetImpl* widget);
    // The window's drawing pieces over the rectangle, then the rectangle is presented
    // without force.
    void RedrawPieces(IGPSurface* surface, const CGPRect* rect);
    // The root tick (timer 100): the arrange batches' and the redraw batch's timer
    // flushes. Other ids do nothing.
    void OnTimer(uint16_t timerId, uint64_t tickCount) override;
    // The window's clients' timers: one task per target (held by the task map with the
    // target), subscribed to the window's timer list with (id, interval). Removing
    // unsubscribes (id, task); the task stays in the map. Nothing for a null target or
    // interval 0 (a period of 0 is never called).
    void AddTimerTask(uint16_t timerId, uint32_t interval, IQXVObject* target);
    void RemoveTimerTask(uint16_t timerId, IQXVObject* target);
    int32_t GetTimerTaskCount() const;
    // Carries out a request that reached the root; ignored without a platform window.
    void OnRequest(uint8_t code, CWidgetRequest* request);

    // A draw record over the clip as the root's draw starts it: the window-enable state,
    // the run's recorders, style sheets and beginnings, the window context and the mouser.
    void InitDrawContext(WidgetDrawContext* context, ArrangeRunObjects* run, IGPSurface* surface,
                         const CGPRect* clip, IGPWidgetImpl* mouser);
    // The widget state every pass the root starts begins with: the enable bytes take the
    // root seat's window enable value and the mark byte is 1.
    void InitRootState(WidgetStateRecord* state) const;

    static constexpr uint16_t kRootTimerId = 100;
    static constexpr uint32_t kRootTimerInterval = 90;

    bool IsTimerSubscribed() const { return (GetCountByte() & kRootTimerFlag) != 0; }
    IGPWidgetSeatImpl* GetRootSeat() const;
    // The slot drag-and-drop input is handed.
    IGPWidgetImpl** GetDragCaptureSlot() { return &m_dragCapture; }

private:
    static constexpr uint8_t kRootTimerFlag = 0x01;

    ~CLKLayoutRooter() override;

    // Close without a protector, which the destructor cannot take.
    void Unbind();
    void AnswerStateQuery(uint32_t code, WidgetStateRecord* state);
    // Codes 2 and 3 with a stacker: the rectangle that arrived is one place of the sender.
    static void PushPlace(CWidgetRequest* request);
    void OnRedrawRequest(CWidgetRequest* request);
    // A rectangle search ends here: its callback, when set, is told the point and rectangle.
    static void TellFoundRect(const CWidgetRequest* request);
    void DescribeWindow(WidgetLocation* location);
    const char* QueryText(const char* name);
    IGPSurface* ProbeSurface(IGPWindow* window);
    IGPWidgetImpl* HitTest(const CGPPoint* point, CWidgetInputEvent* event);
    // Tells the drop target in the drag slot that the drag left and clears the slot; the
    // point and event may be null.
    void ReleaseDragCapture(const CGPPoint* point, CWidgetInputEvent* event);

    // Set from SetGPWindow to Close.
    bool m_bound = false;
    // Set from Close to the next SetGPWindow: input is refused.
    bool m_closed = false;
    // The widget that drag-and-drop input may capture; not counted.
    IGPWidgetImpl* m_dragCapture = nullptr;
    // The focuser that holds the window's focus (counted), null before any.
    RefPtr<IGPWidgetImpl> m_focuser;
    std::unique_ptr<CWidgetNameTable> m_names;
    std::unique_ptr<CWindowKeyHandlers> m_keyHandlers; // made on first use
    std::unique_ptr<CLQObjectMap> m_timerTasks;        // made on first use
    // The context's timer list and piece manager; they go after the context.
    std::unique_ptr<IGPWidgetTimers> m_widgetTimers;
    std::unique_ptr<CWidgetPieceManager> m_pieceManager;
    WindowWidgetContext m_context;
    // What hit-test probes measure with while no platform window offers a surface.
    std::unique_ptr<IGPSurfaceBuffer> m_probeSurface;
};
