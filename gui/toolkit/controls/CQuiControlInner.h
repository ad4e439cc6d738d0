/*
 * Gives applications the public interface of a control, passing each call on to the outer object
 * that this inner object is embedded in. A call runs from the interface to the outer object's body
 * and from there to the widget or the shared tables, which get the inner object back as their
 * target. References are counted on the widget, so holding the public interface keeps the widget
 * alive, and the widget in turn keeps the control. The layers for standing and wrapping controls
 * add their own operations on top of the common ones, and each keeps a pointer of its own type to
 * the same outer object.
 */
#pragma once

#include <cstdint>

#include "BD/IBDValue.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiControlY.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CastPreferring.h"
#include "common/values/CLQValue.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// Whether the kind name is "check_control", whatever its letter case: every control answers it.
bool ControlKindIsCheckControl(const char* kind);

// The inner object of a control: the kind's public interface, embedded in the outer object,
// every operation running the outer object's shared body. Counting it counts the widget.
// Interface is IQuiControl or an interface derived from it; the X and Y layers below add
// their interfaces' operations.
template <typename Interface> class CQuiControlInner : public CLQObjectImpl<Interface>
{
public:
    // Only stores the pointer. The inner object is built as part of the outer one, whose
    // construction may still be under way, so nothing may be called through it here.
    explicit CQuiControlInner(CQuiControl* outer) : m_outer(outer) {}
    // A copy would answer for an outer object it does not live in.
    CQuiControlInner(const CQuiControlInner&) = delete;
    CQuiControlInner& operator=(const CQuiControlInner&) = delete;

    // IQXVObjectRef: the widget's count; a control without widget counts nothing.
    void AddRef() override;
    int Release() override;
    // IQXVObjectCaller: calls by name go to the outer object.
    void SetPropertyText(const char* name, const char* text) override
    {
        m_outer->SetPropertyText(name, text);
    }
    int SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t) override;
    // The object parameter is ignored; the last word arrives at the method as its extra word.
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject*,
             uintptr_t word) override
    {
        return m_outer->CallMethodByName(name, arguments, result, word);
    }
    // IQXVObject
    bool IsKindOf(const char* kind) override;
    // The base class answers 0, so a kind that does not override GetTypeNumber matches type 0.
    bool IsTypeOf(int type) override { return type == m_outer->GetTypeNumber(); }
    // Any name answers the outer object: how OuterFromInterface finds it.
    IQXVObject* GetAttachment(const char*) override { return m_outer; }
    // The caller's buffer is not written. The answer points into the outer object's own string and
    // is good until the kind name changes or the control goes.
    const char* GetObjectId(char*, uint32_t, uint32_t) override { return m_outer->GetKindName(); }
    void SaveProperties(IBDPropBag* properties) override;
    IQXVObjectIterator* CreateChildIterator() override;
    // This object is gone when the call returns, since it is part of the outer object being
    // deleted, whatever references are still held.
    void Destroy() override { m_outer->DestroyNow(); }

    // IQuiBase
    void AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority, bool always) override
    {
        m_outer->AddEventHandler(handler, context, priority, always);
    }
    void RemoveEventHandler(IQuiControlEvent* handler) override { m_outer->RemoveEventHandler(handler); }
    void RaiseEvent(IBDPropBag* parameters) override { m_outer->RaiseEvent(parameters); }
    IQXVGui* GetGui() override;
    IGPWindow* GetGPWindow() override { return m_outer->GetGPWindow(); }
    int32_t GetID() override { return m_outer->GetID(); }
    void SetID(int32_t id) override { m_outer->SetID(id); }
    const char* GetName() override { return m_outer->GetName(); }
    void SetName(const char* name) override { m_outer->SetName(name); }
    // GetWidgetValue and SetWidgetValue are virtual, so a kind that overrides them changes what
    // applications read and write here.
    void GetValue(IBDValue* value) override { m_outer->GetWidgetValue(value); }
    void SetValue(IBDValue* value) override { m_outer->SetWidgetValue(value); }
    void SetDefaultContent() override { m_outer->OnDefaultContent(); }
    IQXVObject* ReservedD() override { return nullptr; }
    IBDPropBag* GetUserBag(bool create) override { return m_outer->GetUserBag(create); }
    IQXVObject* FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t b) override
    {
        return m_outer->FindWidgetAt(point, a, b);
    }
    IQuiControl* FindControlAt(const CGPPoint* point, uintptr_t word) override
    {
        return m_outer->FindControlAt(point, word);
    }
    IQuiControl* FindControlByPath(const char* path, bool numeric) override
    {
        return m_outer->FindControlByPath(path, numeric);
    }
    IQuiControl* FindControl(const char* name, const char* path, bool includeSelf) override
    {
        return m_outer->FindControl(name, path, includeSelf);
    }
    IQuiControl* FindControlById(int32_t id, uint32_t flag) override
    {
        return m_outer->FindControlById(id, flag);
    }
    bool TestWidget(uint32_t value) override { return m_outer->TestWidget(value); }
    IQuiControl* GetParent() override { return m_outer->GetParentControl(); }
    IQXVObject* GetWindow() override { return m_outer->GetWindowObject(); }

    // IQuiControl
    IGPWidgetSeat* GetSeat() override { return m_outer->GetSeat(); }
    IQuiControlEvent* GetEventHandler(uintptr_t* context) override
    {
        return m_outer->GetEventHandler(context);
    }
    bool GetPassEventsToParent() override { return m_outer->GetPassEventsToParent(); }
    void SetPassEventsToParent(bool pass) override { m_outer->SetPassEventsToParent(pass); }
    bool GetMark() override { return m_outer->GetMark(); }
    void SetMark(bool mark) override { m_outer->SetMark(mark); }
    bool GetStateFlag() override { return m_outer->GetStateFlag(); }
    void SetStateFlag(bool flag) override { m_outer->SetStateFlag(flag); }
    void PassOption(uintptr_t value) override { m_outer->PassOption(value); }
    // Walks controls, whereas the overload without a flag gives the widget's own object iterator.
    IQuiControlIterator* CreateChildIterator(uint32_t flag) override
    {
        return m_outer->NewChildIterator(flag);
    }
    IGPWidgetSeat* AddChild(IQuiControl* child, bool userValue) override
    {
        return m_outer->AddChild(child, userValue);
    }
    IGPWidgetSeat* InsertChild(IGPWidgetSeat* after, IQuiControl* child, bool userValue) override
    {
        return m_outer->InsertChild(after, child, userValue);
    }
    void RemoveSeat(IGPWidgetSeat* seat) override { m_outer->RemoveSeat(seat); }
    int32_t AddChildCopy(uintptr_t seatOrWidget, IQuiControl* child) override
    {
        m_outer->AddChildCopy(seatOrWidget, child);
        // The outer body reports no outcome, so 0 does not tell whether a copy was added.
        return 0;
    }
    void MergeChildren(IQuiControl* source, bool byId) override { m_outer->MergeChildren(source, byId); }
    IQuiControl* Clone() override { return m_outer->CloneControl(); }
    // Only the overload without an argument makes a copy; this one answers null whatever the word
    // is.
    IQXVObject* Clone(uint32_t) override { return nullptr; }
    IQuiControl* GetChildByName(const char* name) override { return m_outer->GetChildByName(name); }
    IQuiControl* GetChildById(int32_t id) override { return m_outer->GetChildById(id); }
    IGPWidgetSeat* FindSeatOfKind(int32_t kind) override { return m_outer->FindSeatOfKind(kind); }
    // Virtual in the outer object; unless a kind overrides it, the answer is whether the widget is
    // opaque.
    bool IsLayoutFlagged() override { return m_outer->IsWidgetFlagged(); }
    void ClearItems() override { m_outer->OnClearItems(); }
    void PropagateToChildren(bool value) override { m_outer->PropagateToChildren(value); }
    void PassToSeats(uintptr_t value) override { m_outer->PassToSeats(value); }

    // After the interface's last operation: the outer object this inner object lives in.
    virtual CQuiControl* GetOuter() { return m_outer; }

protected:
    // Protected, so that nobody deletes a control through this type; the inner object ends
    // together with the outer one.
    ~CQuiControlInner() = default;

private:
    // Not counted: the outer object contains this one, and a reference back to it would keep both
    // alive for good.
    CQuiControl* m_outer;
};

// The inner object of a standing control (the kind's interface derives from IQuiControlX).
template <typename Interface> class CQuiControlXInner : public CQuiControlInner<Interface>
{
public:
    // The same object is handed on twice: the base keeps it as a CQuiControl, and this layer as a
    // CQuiControlX, the type that declares SetMargins.
    explicit CQuiControlXInner(CQuiControlX* outer) : CQuiControlInner<Interface>(outer), m_outerX(outer) {}

    // The three hint setters accept their words and drop them, so a caller sees no effect and no
    // error.
    void SetHorzHint(uintptr_t) override {}
    void SetVertHint(uintptr_t) override {}
    void SetHints(uintptr_t, uintptr_t) override {}
    void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) override
    {
        m_outerX->SetMargins(left, top, right, bottom);
    }
    void SetMarginsHV(int8_t horizontal, int8_t vertical) override
    {
        // Horizontal serves left and right, vertical top and bottom: (4, 2) becomes 4, 2, 4, 2.
        // The call is virtual, so a kind that overrides SetMargins is reached from here too.
        this->SetMargins(horizontal, vertical, horizontal, vertical);
    }
    int8_t GetHorzVisiblePercent() override { return m_outerX->GetVisiblePercent(true); }
    // Takes a wider type than the getter returns, so that limiting comes before narrowing: 300 is
    // stored as 100, where cutting it to int8_t first would give 44.
    void SetHorzVisiblePercent(int32_t percent) override { m_outerX->SetVisiblePercent(true, percent); }
    int8_t GetVertVisiblePercent() override { return m_outerX->GetVisiblePercent(false); }
    void SetVertVisiblePercent(int32_t percent) override { m_outerX->SetVisiblePercent(false, percent); }
    uint8_t GetVisibility() override { return m_outerX->GetVisibility(); }
    void SetVisibility(uint8_t mode) override { m_outerX->SetVisibility(mode); }
    bool GetListed() override { return m_outerX->GetListed(); }
    void SetListed(bool listed) override { m_outerX->SetListed(listed); }
    // Options A, B and C are the selectors 11, 12 and 13. Each getter and its setter must use the
    // same number, and one unknown to GetOption would read as false.
    bool GetOptionA() override { return m_outerX->GetOption(11); }
    void SetOptionA(bool option) override { m_outerX->SetOption(11, option); }
    bool GetOptionB() override { return m_outerX->GetOption(12); }
    void SetOptionB(bool option) override { m_outerX->SetOption(12, option); }
    bool GetOptionC() override { return m_outerX->GetOption(13); }
    void SetOptionC(bool option) override { m_outerX->SetOption(13, option); }
    void ReservedF() override {}
    void Redraw() override { m_outerX->Redraw(); }
    // Another way in to the state SetListed changes, so GetListed reports what was set here.
    void SetHoverTracking(bool tracking) override { m_outerX->SetListed(tracking); }

protected:
    ~CQuiControlXInner() = default;

private:
    // The same outer object as the base's pointer, which is private there and lacks the type
    // needed for SetMargins.
    CQuiControlX* m_outerX;
};

// The inner object of a wrapping control (the kind's interface derives from IQuiControlY).
template <typename Interface> class CQuiControlYInner : public CQuiControlInner<Interface>
{
public:
    explicit CQuiControlYInner(CQuiControlY* outer) : CQuiControlInner<Interface>(outer), m_outerY(outer) {}

    // Looked up from the widget on each call and not remembered here, so it follows a change made
    // directly on the widget.
    IQuiControl* GetControl() override { return m_outerY->GetWrappedControl(); }
    void SetControl(IQuiControl* control) override { m_outerY->SetWrappedControl(control); }

protected:
    ~CQuiControlYInner() = default;

private:
    CQuiControlY* m_outerY;
};

template <typename Interface> void CQuiControlInner<Interface>::AddRef()
{
    // A reference taken while there is no widget is not counted, so it must not be matched by a
    // Release after a widget has been attached.
    if (IGPWidgetImpl* widget = m_outer->GetWidget())
        widget->AddRef();
}

// Dropping the last reference ends the widget, and with it an attached control and this inner
// object, so the pointer must not be used after an answer of 0. Without a widget 0 is answered
// too, and nothing is freed.
template <typename Interface> int CQuiControlInner<Interface>::Release()
{
    IGPWidgetImpl* widget = m_outer->GetWidget();
    return widget != nullptr ? widget->Release() : 0;
}

template <typename Interface>
int CQuiControlInner<Interface>::SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t)
{
    // Goes through SetPropertyShown and not straight to the table, so that a property set by an
    // application also asks for arrangement and redraw. The second word is ignored.
    return m_outer->SetPropertyShown(name, CastPreferring<IBDValue, CLQValue>(value), word1);
}

template <typename Interface> bool CQuiControlInner<Interface>::IsKindOf(const char* kind)
{
    return ControlKindIsCheckControl(kind);
}

template <typename Interface> void CQuiControlInner<Interface>::SaveProperties(IBDPropBag* properties)
{
    // Only the widget writes into the bag; the kind name is not added here and is read through
    // GetObjectId.
    if (IGPWidgetImpl* widget = m_outer->GetWidget())
        widget->SaveProperties(properties);
}

template <typename Interface> IQXVObjectIterator* CQuiControlInner<Interface>::CreateChildIterator()
{
    IGPWidgetImpl* widget = m_outer->GetWidget();
    return widget != nullptr ? widget->CreateChildIterator() : nullptr;
}

template <typename Interface> IQXVGui* CQuiControlInner<Interface>::GetGui()
{
    // Does not depend on the widget, so a control answers the toolkit even before it has one;
    // CQuiControlEvent puts this answer into the record it hands to handlers.
    return GetToolkitObject();
}
