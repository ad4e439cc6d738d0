#pragma once

#include <cstdint>

#include "QUI/IQuiActivity.h"
#include "common/containers/CLQBinaryArrayT.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/content/CQuiBaseImpl.h"
#include "gui/toolkit/content/QuiEventHandlers.h"

class CLKLayoutFore;
class CLKLayoutRooter;
class CQuiPopupSash;
class CQuiPopupperTooltip;
class CRootInputEvent;
class QuiContentWindow;

// The content controller of one window: see note [activity] in CQuiActivity.cpp. Made with
// count 1; the last Release deletes it. User-interface thread only.
class CQuiActivity final : public CLQRefCountImpl<CQuiActivity, CLQObjectImpl<IQuiActivity>>
{
public:
    // Both may be null: the window object (not counted, outlives the activity) answers the
    // root's queries and hears size changes; the native window binds the root at once.
    CQuiActivity(QuiContentWindow* window, IGPWindow* nativeWindow);
    CQuiActivity(const CQuiActivity&) = delete;
    CQuiActivity& operator=(const CQuiActivity&) = delete;

    // IQuiBase
    void AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority, bool always) override;
    void RemoveEventHandler(IQuiControlEvent* handler) override;
    void RaiseEvent(IBDPropBag* parameters) override;
    IQXVGui* GetGui() override;
    IGPWindow* GetGPWindow() override;
    int32_t GetID() override;
    void SetID(int32_t id) override;
    const char* GetName() override { return m_base.GetBaseName(); }
    void SetName(const char* name) override { m_base.SetBaseName(name); }
    void GetValue(IBDValue*) override {}
    void SetValue(IBDValue*) override {}
    void SetDefaultContent() override {}
    IQXVObject* ReservedD() override { return nullptr; }
    IBDPropBag* GetUserBag(bool create) override { return m_base.GetBaseUserBag(create); }
    IQXVObject* FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t b) override;
    IQuiControl* FindControlAt(const CGPPoint* point, uintptr_t word) override;
    IQuiControl* FindControlByPath(const char* path, bool numeric) override;
    IQuiControl* FindControl(const char* name, const char* path, bool includeSelf) override;
    IQuiControl* FindControlById(int32_t id, uint32_t flag) override;
    bool TestWidget(uint32_t) override { return false; }
    // The content's parent is its main sash, answered through the sash's control face.
    IQuiControl* GetParent() override;
    // The first active sash in list order, else the last sash; null for none.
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
    void AddTimer(uint16_t timerId, uint32_t interval, IQXVObject* target) override;
    void RemoveTimer(uint16_t timerId, IQXVObject* target) override;

    // IQuiActivity
    void OnPaint(IGPWindow* window, IGPSurface* surface, const CGPRect* windowRect,
                 const CGPRect* arrangeRect) override;
    bool OnMouseDown(IGPWindow* window, const CGPPoint* point, uint8_t button) override;
    bool OnMouseUp(IGPWindow* window, const CGPPoint* point, uint8_t button) override;
    bool OnMouseDoubleClick(IGPWindow* window, const CGPPoint* point, uint8_t button) override;
    bool OnMouseEnter(IGPWindow* window, const CGPPoint* point) override;
    bool OnMouseMove(IGPWindow* window, const CGPPoint* point) override;
    bool OnMouseLeave(IGPWindow* window, const CGPPoint* point) override;
    bool OnMouseWheel(IGPWindow* window, const CGPPoint* point, int32_t delta) override;
    bool OnDragDrop(IGPWindow* window, const CGPPoint* point, const GPDragRecord* drag) override;
    bool OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, uint32_t state) override;
    bool OnText(IGPWindow* window, const char* text) override;
    void OnActivation(IGPWindow* window, bool active) override;
    void Finish() override;

    // Kind 1, detail the click kind (1 left, 3 right).
    bool OnClickOutside(IGPWindow* window, const CGPPoint* point, uint8_t kind);

    CQuiPopupSash* GetMainSash() const { return m_mainSash; }
    CLKLayoutFore* GetForeLayout() const { return m_fore.Get(); }
    CLKLayoutRooter* GetRoot() const { return m_root.Get(); }
    CQuiPopupperTooltip* GetTooltipPopupper() const { return m_tooltip.Get(); }
    int32_t GetSashCount() const { return m_sashes.GetCount(); }
    CQuiPopupSash* GetSashAt(int32_t index) const;

private:
    friend class CLQRefCountImpl<CQuiActivity, CLQObjectImpl<IQuiActivity>>;
    ~CQuiActivity();

    CQuiPopupSash* MakeSash(bool show, bool main);
    bool Lists(CQuiPopupSash* sash) const;
    // The modifier keys of the toolkit's platform, 0 without one.
    static uint32_t ModifierKeys();
    bool SendInput(IGPWindow* window, const CGPPoint* point, CRootInputEvent& event);
    bool SendMouse(IGPWindow* window, const CGPPoint* point, uint8_t kind, uint8_t detail, uint8_t second);

    CLQRefCount m_count{1};
    CQuiBaseImpl m_base;
    QuiContentWindow* m_window; // not counted
    RefPtr<CLKLayoutFore> m_fore;
    // The tooltip's one reference; the root does not hold it (it keeps window objects only).
    RefPtr<CQuiPopupperTooltip> m_tooltip;
    RefPtr<CLKLayoutRooter> m_root;
    CQuiPopupSash* m_mainSash = nullptr; // listed in m_sashes
    // Each listed sash's address as a signed key, sorted; each holds two references.
    CLQBinaryArray64 m_sashes{CompareInt64};
    QuiEventHandlers m_handlers;
};
