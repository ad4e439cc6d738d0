/*
 * Declares the object that joins a native window to the toolkit content shown in it. Callers drive
 * it through the IQuiWindow methods or by name, while native windows report painting, input and
 * lifetime back through the notifier callbacks. Its lifetime depends on both sides: the maker
 * holds one reference, and so does each native window made and not yet handed back, so the object
 * can outlive its maker's Release. Name, GUID and user bag live in m_base, and several getters
 * hand out the address of a member, which is good only while the window lives.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/CGPWindowNotifier.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPTransparence.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/content/CQuiBaseImpl.h"
#include "gui/toolkit/content/CQuiWindowArrange.h"
#include "gui/toolkit/content/QuiContentWindow.h"
#include "gui/toolkit/content/QuiNamedAttachments.h"
#include "gui/toolkit/window/CQuiWidgetFiling.h"

class CLQValue;
class ICOPlatform;
class CQuiActivity;
class CQuiWindowPopupper;
class IQXVGuiPlugin;
class IQuiConfiger;

// An application window object: see note [window object] in CQuiWindowImpl.cpp. Made with
// count 1; the last Release deletes it. User-interface thread only.
class CQuiWindowImpl final : public CLQRefCountImpl<CQuiWindowImpl, CLQObjectImpl<IQuiWindow>>,
                             public CGPWindowNotifier,
                             public IQuiControlEvent,
                             public QuiContentWindow
{
public:
    // A phony window (a control bag's) never makes a native window and tells no event
    // object anything. The plug-in is borrowed and may be null.
    CQuiWindowImpl(bool phony, IQXVGuiPlugin* plugin);
    // Copying is barred because a copy would share the owned event nodes and the list of native
    // windows, and so free the nodes twice and hand back references it had not taken.
    CQuiWindowImpl(const CQuiWindowImpl&) = delete;
    CQuiWindowImpl& operator=(const CQuiWindowImpl&) = delete;

    // IQXVObject
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;
    bool IsKindOf(const char* kind) override;
    IQXVObject* GetAttachment(const char* name) override;
    void SetAttachment(const char* name, IQXVObject* object) override;

    // IQuiBase
    void AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority, bool always) override;
    void RemoveEventHandler(IQuiControlEvent* handler) override;
    void RaiseEvent(IBDPropBag* parameters) override;
    IQXVGui* GetGui() override;
    // Null while no native window is bound, so check the result before using it. No reference is
    // added for the caller.
    IGPWindow* GetGPWindow() override { return m_nativeWindow; }
    int32_t GetID() override;
    void SetID(int32_t id) override;
    const char* GetName() override { return m_base.GetBaseName(); }
    // The window's name is part of its overlays' locations.
    void SetName(const char* name) override;
    // Leaves the result object untouched, so a caller that reads it afterwards sees whatever it
    // held before the call.
    void GetValue(IBDValue*) override {}
    void SetValue(IBDValue*) override {}
    void SetDefaultContent() override {}
    IQXVObject* ReservedD() override { return nullptr; }
    // The create flag is passed straight on to m_base, which keeps the bag.
    IBDPropBag* GetUserBag(bool create) override { return m_base.GetBaseUserBag(create); }
    IQXVObject* FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t b) override;
    IQuiControl* FindControlAt(const CGPPoint* point, uintptr_t word) override;
    IQuiControl* FindControlByPath(const char* path, bool numeric) override;
    IQuiControl* FindControl(const char* name, const char* path, bool includeSelf) override;
    IQuiControl* FindControlById(int32_t id, uint32_t flag) override;
    bool TestWidget(uint32_t value) override;
    IQuiControl* GetParent() override;
    IQXVObject* GetWindow() override;

    // IQuiContent
    IQuiPopupSash* CreateSash(bool show) override;
    void RemoveSash(IQuiPopupSash* sash) override;
    IQuiControl* GetMinimizeBar() override;
    void SetMinimizeBar(IQuiControl* bar) override;
    IQuiPopupSash* FindSash(IQuiControl* icon) override;
    void Close(uint32_t code) override;
    const char* GetWindowGUID() override { return m_base.GetGuid(); }
    void SetWindowGUID(const char* guid) override { m_base.SetGuid(guid); }
    bool IsActive() override;
    IGPWidgetSeat* SetActive(bool active) override;
    void AddKeyHandler(const char* keys, IQuiControl* control) override;
    void RemoveKeyHandler(const char* keys, IQuiControl* control) override;
    void AddNamedKeyHandler(const char* names, IQuiControl* control) override;
    void RemoveNamedKeyHandler(const char* names, IQuiControl* control) override;
    IQuiControl* GetTopControl() override;
    bool SetFrameControl(IQuiControl* frame, IQuiControl* container) override;
    IGPResource* GetResource() override;
    IQuiControl* CreateControl(const char* kind, const char* name, IBDValueList* arguments) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    // The id is 16 bits wide, so a larger number is cut down without an error: 65537 arrives as 1.
    void AddTimer(uint16_t timerId, uint32_t interval, IQXVObject* target) override;
    void RemoveTimer(uint16_t timerId, IQXVObject* target) override;

    // IQuiWindow
    void AddWindowEvent(IQuiWindowEvent* event) override;
    void RemoveWindowEvent(IQuiWindowEvent* event) override;
    IGPPopupper* GetPopupper() override;
    // Points into this object and adds no reference, so whoever keeps it must also keep the window
    // alive. The same holds for GetTransparence.
    IQuiArrangeSetting* GetArrangeSetting() override { return &m_arrange; }
    // The same object as GetArrangeSetting returns, but with its concrete type, for code that
    // needs more than the interface offers.
    CQuiWindowArrange& GetWindowArrange() { return m_arrange; }
    CGPTransparence* GetTransparence() override { return &m_transparence; }
    void Minimize() override;
    void Restore() override;
    void ToggleRunning() override;
    // The pointer leads into m_title, so it can dangle as soon as the title changes. Copy the text
    // before a call that may reach SetWindowText; GetWindowIcon and m_icon work the same way.
    const char* GetWindowText() override { return m_title.c_str(); }
    void SetWindowText(const char* text) override;
    const char* GetWindowIcon() override { return m_icon.c_str(); }
    void SetWindowIcon(const char* path) override;
    uint8_t GetWindowKind() override { return m_kind; }
    // Just stores the value; an existing native window is not told. The user, modal and show flags
    // below are stored in the same way.
    void SetWindowKind(uint8_t kind) override { m_kind = kind; }
    bool GetUserFlag() override { return m_userFlag; }
    void SetUserFlag(bool flag) override { m_userFlag = flag; }
    bool IsDoModal() override { return m_modal; }
    void SetDoModal(bool modal) override { m_modal = modal; }
    bool GetShowFlag() override { return m_showFlag; }
    void SetShowFlag(bool flag) override { m_showFlag = flag; }
    void GetContentRect(CGPRect* rect) override;
    // The rectangle is dropped, so calling this neither moves nor sizes the window.
    void SetWindowRect(const CGPRect*) override {}
    int32_t Show(IGPWindow* parent, void* userData) override;
    bool HasMethod(const char* name) override;
    void SetAccessKey(const char* key, IQuiControl* control) override;
    void SetControlClass(const char* className, IQuiControl* control) override;

    // The window's own calls by name: the status codes of QXV/IQXVObjectCaller.h.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra);
    int CallMethod(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra);

    // IGPWindowNotifier
    void OnRearrange(IGPWindow* window, const CGPRect& monitor, tagQuiCreateParam& record) override;
    void OnPaint(IGPWindow* window, uintptr_t value, const CGPRect& monitor, const CGPRect& area) override;
    bool OnClickOutside(IGPWindow* window, const CGPPoint& point, int button) override;
    bool OnMouseDown(IGPWindow* window, const CGPPoint& point, int button) override;
    bool OnMouseUp(IGPWindow* window, const CGPPoint& point, int button) override;
    bool OnMouseDoubleClick(IGPWindow* window, const CGPPoint& point, int button) override;
    bool OnMouseEnter(IGPWindow* window, const CGPPoint& point) override;
    bool OnMouseMove(IGPWindow* window, const CGPPoint& point) override;
    bool OnMouseLeave(IGPWindow* window, const CGPPoint& point) override;
    bool OnMouseWheel(IGPWindow* window, const CGPPoint& point, int delta) override;
    bool OnDragDrop(IGPWindow* window, const CGPPoint& point, GPDragRecord* record) override;
    bool OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, int state) override;
    bool OnText(IGPWindow* window, const char* text) override;
    int HitTest(IGPWindow* window, const CGPPoint& point) override;
    void OnActivation(IGPWindow* window, bool active) override;
    void OnActivated(IGPWindow* window) override;
    void OnDeactivated(IGPWindow* window) override;
    bool QueryLeave() override;
    // The record is passed by non-const reference, so changes made to it here reach the caller.
    void OnBeforeCreate(IGPWindow* window, const CGPRect& workArea, tagQuiCreateParam& record) override;
    void OnAfterCreate(IGPWindow* window, void* userData) override;
    void OnBeforeDestroy() override;
    void OnAfterDestroy() override;
    // No window is passed in, so the callback cannot tell which one closed; that is why the oldest
    // entry of m_madeWindows is taken. The reference given back may be the last one, in which case
    // this object is deleted, so no member may be touched after that.
    void OnClosed() override;

    // IQuiControlEvent: the window commands.
    bool OnClick(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;

    // IGPWindowObject (through QuiContentWindow)
    const char* QueryText(const char* name) override;
    IGPPopupper* QueryPopupper(const char* name) override;
    // QuiContentWindow
    void OnBeforeSizeChange(const CGPRect& oldRect, const CGPRect& newRect) override;
    void OnAfterSizeChange(const CGPRect& oldRect, const CGPRect& newRect, bool drawn) override;
    // Two bases ask for the same action under different names; both lead to one body, so a change
    // to Minimize or Restore serves both.
    void MinimizeWindow() override { Minimize(); }
    void RestoreWindow() override { Restore(); }

    CQuiActivity* GetActivity() const { return m_activity.Get(); }
    bool IsPhony() const { return m_phony; }
    // The window popupper when one was made, without making it.
    CQuiWindowPopupper* GetMadePopupper() const { return m_popupper.Get(); }
    // The native windows made and not yet handed back (OnClosed hands back the oldest).
    int32_t GetPendingNativeCount() const { return static_cast<int32_t>(m_madeWindows.size()); }
    const CQuiWidgetFiling& GetAccessKeys() const { return m_accessKeys; }
    const CQuiWidgetFiling& GetControlClasses() const { return m_controlClasses; }

private:
    // The destructor is private, so the counting base needs this friendship to delete the object.
    // Other code can neither delete a window directly nor place one on the stack.
    friend class CLQRefCountImpl<CQuiWindowImpl, CLQObjectImpl<IQuiWindow>>;
    // The body runs while the members still exist, so the popupper can be detached here before its
    // RefPtr lets go. The event nodes hang on a plain pointer, which no member destructor frees.
    ~CQuiWindowImpl() override;

    // A node removed during a walk stays linked with a null event, so the walker can still follow
    // next. With C, B, A in the list, if C's handler removes B, the walk skips B's null event and
    // goes on to A.
    struct EventNode
    {
        IQuiWindowEvent* event; // null once removed during a walk
        EventNode* next;
    };
    class EventWalk;

    // Calls the function with every live event object, newest first; nothing when phony.
    template <typename Function> void ForEachEvent(Function function);
    // A private template: its body must be visible in the source file that calls it, or the call
    // compiles and then fails to link.
    template <typename Function> bool ToActivity(Function function);
    // The key to the widgets filed as its access key (Alt keys only); true when one took it.
    bool OfferAccessKey(CQuiActivity* activity, IGPWindow* window, uint32_t code, uint32_t modifiers,
                        uint32_t state);
    // Frees the nodes whose event is null. It must not run while a walk is under way, as the
    // walker may be standing on one of them.
    void PurgeRemovedEvents();
    IGPWindow* MakeNativeWindow(IGPWindow* parent, void* userData);
    // Hands back the oldest native window made and the reference it held on this object.
    void HandBackNativeWindow();
    void MeasureFore(int32_t* width, int32_t* height);
    ICOPlatform* Platform() const;
    const char* PluginName() const;
    IQuiConfiger* Configer();

    // Starts at 1 for the maker. One native window raises it to 2, the maker's Release lowers it
    // to 1, and handing that window back in OnClosed brings it to 0 and deletes the object.
    CLQRefCount m_count{1};
    QuiNamedAttachments m_attachments;
    CQuiBaseImpl m_base;
    IGPWindow* m_nativeWindow = nullptr; // bound for use; not owned
    // Every native window made and not yet handed back in OnClosed, oldest first; each
    // holds one reference to this object.
    std::vector<IGPWindow*> m_madeWindows;
    RefPtr<CQuiActivity> m_activity;
    CQuiWindowArrange m_arrange;
    // Has no default here, and neither has m_plugin, so a new constructor must set both before
    // anything reads them.
    bool m_phony;
    bool m_modal = false;
    bool m_userFlag = false;
    bool m_showFlag = true;
    uint8_t m_kind = 0;
    uint32_t m_closeCode = 0;
    std::string m_title;
    std::string m_icon;
    // An event object added during a walk goes to the front, behind the walker, and is first
    // called on the next walk.
    EventNode* m_events = nullptr; // owned nodes, newest first
    // A depth and not a flag, because an event object may set off another walk. When the inner one
    // ends, the depth falls from 2 to 1 and removed nodes must still stay, since the outer walk
    // has yet to finish.
    int32_t m_walkDepth = 0;
    // Records that null nodes are waiting, so the list need not be searched after a walk in which
    // nothing was removed.
    bool m_eventsRemoved = false;
    RefPtr<IQXVObject> m_dom;
    // Borrowed with no reference held, so the plug-in must outlive this window; test for null
    // before use.
    IQXVGuiPlugin* m_plugin;
    RefPtr<IQuiConfiger> m_configer;
    CGPTransparence m_transparence;
    // Filled by access key and consulted by OfferAccessKey for Alt keys.
    CQuiWidgetFiling m_accessKeys;
    CQuiWidgetFiling m_controlClasses;
    // The texts "plugin_name@" and "window_name@" answer as objects.
    RefPtr<CLQValue> m_pluginNameValue;
    RefPtr<CLQValue> m_windowNameValue;
    // Made on the first GetPopupper; detached when this object goes.
    RefPtr<CQuiWindowPopupper> m_popupper;
};
