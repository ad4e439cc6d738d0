#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"
#include "QUI/IQuiConfiger.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

class CQuiControlEvent;
class IGPWidgetImpl;

// The outer object of a public control: it owns the control's state and its tables of
// calls by name; the kind's public interface is an inner object embedded in the outer
// object (GetInner), and the widget does the work. The widget holds the outer object as its
// public control with the reference it was made with, so the control lives as long as its
// widget; see note [control ownership] in CQuiControl.cpp.
class CQuiControl : public CLQRefCountImpl<CQuiControl, CLQObjectImpl<IQXVObject>>
{
public:
    CQuiControl();
    CQuiControl(const CQuiControl&) = delete;
    CQuiControl& operator=(const CQuiControl&) = delete;

    IGPWidgetImpl* GetWidget() const { return m_widget; }
    // Controls alive in the process, read by tests that check a window's release. Any
    // thread: loaders make controls off the user-interface thread.
    static int32_t GetLiveCount();
    // The kind name the control was made as (CreateControlByKind): what it answers as its
    // object identifier, so that a saved tree reads back as the same kinds. Empty for a
    // control made otherwise (a CQuiAny).
    const char* GetKindName() const { return m_kindName.c_str(); }
    void SetKindName(const char* kind) { m_kindName = kind != nullptr ? kind : ""; }
    // The widget keeps this object as its public control without adding a reference.
    void AttachWidget(IGPWidgetImpl* widget);
    // Holds the widget without attaching to it (CQuiAny).
    void HoldWidget(IGPWidgetImpl* widget) { m_widget = widget; }
    // Deletes the control at once: an attached widget first forgets it without releasing
    // it, and the control's event handlers leave the widget.
    void DestroyNow();

    // Event handlers this control added to its widget; it owns them.
    CQuiControlEvent* FindEventHandler(IQuiControlEvent* handler) const;
    void AdoptEventHandler(std::unique_ptr<CQuiControlEvent> handler);
    void DropEventHandler(IQuiControlEvent* handler);

    // The shared bodies of the inner objects' operations (IQuiBase, IQuiControl and
    // IQuiControlX); each answers 0, false, null or the empty text without widget.
    void AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority, bool always);
    void RemoveEventHandler(IQuiControlEvent* handler);
    void RaiseEvent(IBDPropBag* parameters);
    IGPWindow* GetGPWindow();
    int32_t GetID();
    void SetID(int32_t id);
    const char* GetName();
    void SetName(const char* name);
    IBDPropBag* GetUserBag(bool create);
    IQXVObject* FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t b);
    IQuiControl* FindControlAt(const CGPPoint* point, uintptr_t word);
    IQuiControl* FindControlByPath(const char* path, bool numeric);
    IQuiControl* FindControl(const char* name, const char* path, bool includeSelf);
    IQuiControl* FindControlById(int32_t id, uint32_t flag);
    bool TestWidget(uint32_t value);
    IQuiControl* GetParentControl();
    IQXVObject* GetWindowObject();
    IGPWidgetSeat* GetSeat();
    IQuiControlEvent* GetEventHandler(uintptr_t* context);
    bool GetPassEventsToParent();
    void SetPassEventsToParent(bool pass);
    bool GetMark();
    void SetMark(bool mark);
    bool GetStateFlag();
    void SetStateFlag(bool flag);
    void PassOption(uintptr_t value);
    IQuiControlIterator* NewChildIterator(uint32_t flag);
    IGPWidgetSeat* AddChild(IQuiControl* child, bool userValue);
    IGPWidgetSeat* InsertChild(IGPWidgetSeat* after, IQuiControl* child, bool userValue);
    // The child's widget in a new seat before the first one.
    IGPWidgetSeat* AddChildFront(IQuiControl* child, bool userValue);
    // The seat (one of this widget's own) takes the child's widget; answers that widget,
    // null when nothing changed.
    IGPWidgetImpl* ReplaceSeatWidget(IGPWidgetSeat* seat, IQuiControl* child);
    void RemoveSeat(IGPWidgetSeat* seat);
    void AddChildCopy(uintptr_t seatOrWidget, IQuiControl* child);
    void MergeChildren(IQuiControl* source, bool byId);
    IQuiControl* CloneControl();
    IQuiControl* GetChildByName(const char* name);
    IQuiControl* GetChildById(int32_t id);
    IGPWidgetSeat* FindSeatOfKind(int32_t kind);
    void PropagateToChildren(bool value);
    int8_t GetVisiblePercent(bool horizontal);
    void SetVisiblePercent(bool horizontal, int32_t percent);
    uint8_t GetVisibility();
    void SetVisibility(uint8_t mode);
    bool GetListed();
    void SetListed(bool listed);
    bool GetOption(uint8_t bit);
    void SetOption(uint8_t bit, bool option);
    void Redraw();
    IQuiControl* GetWrappedControl();
    void SetWrappedControl(IQuiControl* control);

    // The outer operations, in order.
    virtual void GetWidgetValue(IBDValue* value);
    // Wraps the text in a flagged string value for SetPropertyShown with extra word 0.
    void SetPropertyText(const char* name, const char* text) override;
    // SetPropertyByName, and a property taken shows at once: a widget in a window asks for
    // its arrangement (the value may change its size) and a redraw. A control not yet in a
    // window (one being read from a form) asks nothing. The handler's status.
    int SetPropertyShown(const char* name, IBDValue* value, uintptr_t extra);
    virtual void SetWidgetValue(IBDValue* value);
    // 0 here; kinds answer their own number, which IsTypeOf compares with.
    virtual int32_t GetTypeNumber() { return 0; }
    // Null here; every kind answers its inner object.
    virtual IQuiControl* GetInner() { return nullptr; }
    virtual bool IsWidgetFlagged();
    // Run by IQuiControl::ClearItems; kinds that hold items empty themselves.
    virtual void OnClearItems() {}
    virtual void ReservedA() {}
    virtual void ReservedB() {}
    // Run by IQuiBase::SetDefaultContent.
    virtual void OnDefaultContent() {}
    // The shared control table, after the kind's own tables when a kind overrides these.
    virtual int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra);
    virtual int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                 uintptr_t extra);
    virtual void PassToSeats(uintptr_t value);
    // The layouter hook that "SetDefaultLayouterParam" asks; null here.
    virtual IQXVObject* GetLayouterHook() { return nullptr; }
    virtual IQXVObject* ReservedC() { return nullptr; }
    virtual void ReservedD() {}

protected:
    friend class CLQRefCountImpl<CQuiControl, CLQObjectImpl<IQXVObject>>;
    virtual ~CQuiControl();

    // Run by DestroyNow while the widget, which outlives the control, still names it: a
    // kind takes back what it lent the widget.
    virtual void OnDestroyNow() {}

    // The object a kind keeps, released with the control.
    RefPtr<IQXVObject> m_owned;

private:
    CLQRefCount m_count{1};
    IGPWidgetImpl* m_widget = nullptr; // not counted; see note [control ownership]
    std::string m_kindName;
    RefPtr<IQuiConfiger> m_sharedTable;
    std::vector<std::unique_ptr<CQuiControlEvent>> m_eventHandlers;
};

// The standing controls: a second reference to the shared table, and the margins.
class CQuiControlX : public CQuiControl
{
public:
    CQuiControlX();
    virtual void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom);

protected:
    ~CQuiControlX() override = default;

private:
    RefPtr<IQuiConfiger> m_sharedTableX;
};

// The wrapping controls: a second reference to the shared table.
class CQuiControlY : public CQuiControl
{
public:
    CQuiControlY();

protected:
    ~CQuiControlY() override = default;

private:
    RefPtr<IQuiConfiger> m_sharedTableY;
};
