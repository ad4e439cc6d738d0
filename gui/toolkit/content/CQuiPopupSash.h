#pragma once

#include "GP/IGPWidgetEventer.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiPopupSash.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/content/CQuiBaseImpl.h"
#include "gui/toolkit/content/QuiEventHandlers.h"
#include "gui/toolkit/content/QuiNamedAttachments.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include <cstdint>

class CLKLayoutFore;
class CLQPopupSash;
class CQuiActivity;
class CQuiSashPopupper;
class QuiContentWindow;

// The public face of one floating child of a content's fore layout: see note [popup sash]
// in CQuiPopupSash.cpp. Made with count 1.
class CQuiPopupSash final : public CLQRefCountImpl<CQuiPopupSash, CLQObjectImpl<IQuiPopupSash>>,
                            public CLQObjectImpl<IQuiControl>,
                            public IGPWidgetEventer
{
    using Counted = CLQRefCountImpl<CQuiPopupSash, CLQObjectImpl<IQuiPopupSash>>;

public:
    static constexpr uint8_t kCloseNone = 0;
    static constexpr uint8_t kCloseHide = 1;
    static constexpr uint8_t kCloseRemove = 2;

    explicit CQuiPopupSash(bool main);
    CQuiPopupSash(const CQuiPopupSash&) = delete;
    CQuiPopupSash& operator=(const CQuiPopupSash&) = delete;

    // IQXVObject: one count for both faces.
    void AddRef() override { Counted::AddRef(); }
    int Release() override { return Counted::Release(); }
    // "SetControl" (any case) with an object first argument hosts that object; always 0.
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;
    // "popuper@" + the window query domain: the sash popupper; other names the generic
    // attachments.
    IQXVObject* GetAttachment(const char* name) override;
    void SetAttachment(const char* name, IQXVObject* object) override;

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
    bool TestWidget(uint32_t value) override;
    // The sash's parent is its popupper, which is no control: see GetPopupper.
    IQuiControl* GetParent() override { return nullptr; }
    // The sash's seat in the fore layout.
    IQXVObject* GetWindow() override;

    // IQuiPopupSash
    const char* GetGUID() override { return m_base.GetGuid(); }
    void SetGUID(const char* guid) override { m_base.SetGuid(guid); }
    IQuiControl* GetControl() override;
    void SetControl(IQuiControl* control) override;
    bool SetFrameControl(IQuiControl* frame, IQuiControl* container) override;
    void GetRect(CGPRect* out) override;
    void SetRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetRectFrom(const CGPRect* rect) override;
    void ResetRect() override;
    void SetPosition(int32_t x, int32_t y) override;
    void ClearPosition() override;
    void SetAlignment(uint8_t anchor, bool fill) override;
    void ClearAlignment() override;
    uint8_t GetMouserOption() override;
    void SetMouserOption(uint8_t option) override;
    bool IsTopGroup() override;
    void SetTopGroup(bool topGroup) override;
    uint8_t GetCloseMode() override;
    void SetCloseMode(uint8_t mode) override;
    bool IsExclusive() override;
    void SetExclusive(bool exclusive) override;
    bool IsNoActivate() override;
    void SetNoActivate(bool noActivate) override;
    bool IsMinimized() override;
    bool IsMaximized(uint8_t axis) override;
    bool IsVisible() override;
    bool IsActive() override;
    void Minimize() override;
    void Restore() override;
    void Maximize(uint8_t axis) override;
    void RestoreMaximized(uint8_t axis) override;
    void SetVisible(bool visible) override;
    void Activate(bool activate) override;
    void RemoveSelf() override;
    IQuiControl* GetIconControl() override;
    void SetIconControl(IQuiControl* icon) override;
    bool GetPassToContent() override;
    void SetPassToContent(bool pass) override;

    // The sash popupper, made on the first call: the sash's parent, which
    // IQuiBase::GetParent, answering controls, cannot give. Borrowed; null when it could not
    // be made.
    IGPPopupper* GetPopupper();

    // IQuiControl: the face through which a window answers its main sash as its parent
    // (IQuiBase::GetParent answers a control). The sash is no control of a widget tree: its
    // seat is its seat in the fore layout, and it has no handlers, children or options of a
    // control's own.
    IGPWidgetSeatImpl* GetSeat() override { return m_seat; }
    IQuiControlEvent* GetEventHandler(uintptr_t* context) override
    {
        if (context != nullptr)
            *context = 0;
        return nullptr;
    }
    bool GetPassEventsToParent() override { return false; }
    void SetPassEventsToParent(bool) override {}
    bool GetMark() override { return false; }
    void SetMark(bool) override {}
    bool GetStateFlag() override { return false; }
    void SetStateFlag(bool) override {}
    void PassOption(uintptr_t) override {}
    IQuiControlIterator* CreateChildIterator(uint32_t) override { return nullptr; }
    IGPWidgetSeat* AddChild(IQuiControl*, bool) override { return nullptr; }
    IGPWidgetSeat* InsertChild(IGPWidgetSeat*, IQuiControl*, bool) override { return nullptr; }
    void RemoveSeat(IGPWidgetSeat*) override {}
    int32_t AddChildCopy(uintptr_t, IQuiControl*) override { return 0; }
    void MergeChildren(IQuiControl*, bool) override {}
    IQuiControl* Clone() override { return nullptr; }
    IQuiControl* GetChildByName(const char*) override { return nullptr; }
    IQuiControl* GetChildById(int32_t) override { return nullptr; }
    IGPWidgetSeat* FindSeatOfKind(int32_t) override { return nullptr; }
    bool IsLayoutFlagged() override { return false; }
    void ClearItems() override {}
    void PropagateToChildren(bool) override {}
    void PassToSeats(uintptr_t) override {}

    // IGPWidgetEventer: see note [popup sash].
    uint64_t GetId() override { return reinterpret_cast<uintptr_t>(this); }
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result) override;

    // The sash popupper when one was made, without making it.
    CQuiSashPopupper* GetMadePopupper() const { return m_popupper.Get(); }
    // Removes the sash from its content, as its popupper closes it.
    void CloseSash() { RemoveSelf(); }

    // Set by the content that made the sash; none counted. The window object may be null.
    void SetOwner(CQuiActivity* activity, QuiContentWindow* window);
    CQuiActivity* GetActivity() const { return m_activity; }
    void SetSeat(IGPWidgetSeatImpl* seat) { m_seat = seat; }
    bool IsMain() const { return m_main; }
    CLQPopupSash* GetSashWidget() const { return m_widget.Get(); }
    // The fore layout that seats the sash, null when none.
    CLKLayoutFore* FindLayout() const;

private:
    friend Counted;
    ~CQuiPopupSash();

    CLQRefCount m_count{1};
    CQuiBaseImpl m_base;
    QuiNamedAttachments m_attachments;
    QuiContentWindow* m_window = nullptr; // not counted
    CQuiActivity* m_activity = nullptr;   // not counted; cleared by the activity's end
    IGPWidgetSeatImpl* m_seat = nullptr;  // not counted; cleared when the seat goes
    bool m_main;
    RefPtr<CLQPopupSash> m_widget;
    QuiEventHandlers m_handlers;
    // Made on the first GetPopupper; detached when the sash goes.
    RefPtr<CQuiSashPopupper> m_popupper;
};
