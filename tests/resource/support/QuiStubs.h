/*
 * Lets a test double start from bodies that already compile and do nothing, so it overrides only
 * what it observes. The templates stack: QuiBaseStub sits on CLQObjectImpl and answers what
 * controls and windows share, QuiControlStubOf adds the control operations over the interface it
 * is given, and QuiWindowStub adds the window ones directly on the base. No class here has a data
 * member, so what a setter receives is dropped and the matching getter keeps its neutral answer.
 * These bodies therefore need no order of calls.
 */
#pragma once

#include <cstdint>

#include "QUI/IQuiControl.h"
#include "QUI/IQuiWindow.h"
#include "common/object/CLQObjectImpl.h"

// Neutral answers (nothing, 0, false, null) of every operation of the toolkit's control and
// window interfaces, for doubles that override what a test looks at. Counting is left to the
// double.

template <typename Interface> class QuiBaseStub : public CLQObjectImpl<Interface>
{
public:
    // The handler is neither kept nor counted, so a later RaiseEvent reaches nobody.
    void AddEventHandler(IQuiControlEvent*, uintptr_t, int8_t, bool) override {}
    void RemoveEventHandler(IQuiControlEvent*) override {}
    void RaiseEvent(IBDPropBag*) override {}
    // An empty brace pair gives null for a pointer and 0 for a number, so one body fits both kinds
    // of return type.
    IQXVGui* GetGui() override { return {}; }
    IGPWindow* GetGPWindow() override { return {}; }
    int32_t GetID() override { return {}; }
    // Dropped: after SetID(7), GetID still answers 0. A double whose test reads the ID back must
    // override both.
    void SetID(int32_t) override {}
    // Null, not an empty string; override it where the code under test builds a string from the
    // name.
    const char* GetName() override { return {}; }
    void SetName(const char*) override {}
    // Leaves the caller's value object untouched, so it still holds what it held before the call.
    void GetValue(IBDValue*) override {}
    void SetValue(IBDValue*) override {}
    void SetDefaultContent() override {}
    IQXVObject* ReservedD() override { return {}; }
    IBDPropBag* GetUserBag(bool) override { return {}; }
    IQXVObject* FindWidgetAt(const CGPPoint*, uintptr_t, uintptr_t) override { return {}; }
    IQuiControl* FindControlAt(const CGPPoint*, uintptr_t) override { return {}; }
    // The lookups ignore their arguments and find nothing, even a control that was just handed to
    // AddChild.
    IQuiControl* FindControlByPath(const char*, bool) override { return {}; }
    IQuiControl* FindControl(const char*, const char*, bool) override { return {}; }
    IQuiControl* FindControlById(int32_t, uint32_t) override { return {}; }
    bool TestWidget(uint32_t) override { return false; }
    IQuiControl* GetParent() override { return {}; }
    IQXVObject* GetWindow() override { return {}; }
};

// The control operations, over any control interface (the word box's among them).
template <typename Interface> class QuiControlStubOf : public QuiBaseStub<Interface>
{
public:
    using QuiBaseStub<Interface>::CreateChildIterator;
    IGPWidgetSeat* GetSeat() override { return {}; }
    IQuiControlEvent* GetEventHandler(uintptr_t*) override { return {}; }
    bool GetPassEventsToParent() override { return false; }
    void SetPassEventsToParent(bool) override {}
    bool GetMark() override { return false; }
    void SetMark(bool) override {}
    bool GetStateFlag() override { return false; }
    void SetStateFlag(bool) override {}
    void PassOption(uintptr_t) override {}
    // Overriding one overload hides the others of that name in the base; the using-declaration
    // above keeps them callable. It must name QuiBaseStub<Interface>, because names in a dependent
    // base are not found by themselves.
    IQuiControlIterator* CreateChildIterator(uint32_t) override { return {}; }
    // The child is not stored and no seat is made, so code that goes on to use the returned seat
    // needs an override.
    IGPWidgetSeat* AddChild(IQuiControl*, bool) override { return {}; }
    IGPWidgetSeat* InsertChild(IGPWidgetSeat*, IQuiControl*, bool) override { return {}; }
    void RemoveSeat(IGPWidgetSeat*) override {}
    int32_t AddChildCopy(uintptr_t, IQuiControl*) override { return {}; }
    void MergeChildren(IQuiControl*, bool) override {}
    IQuiControl* Clone() override { return {}; }
    IQuiControl* GetChildByName(const char*) override { return {}; }
    IQuiControl* GetChildById(int32_t) override { return {}; }
    IGPWidgetSeat* FindSeatOfKind(int32_t) override { return {}; }
    bool IsLayoutFlagged() override { return false; }
    void ClearItems() override {}
    void PropagateToChildren(bool) override {}
    void PassToSeats(uintptr_t) override {}
};

// Fixes the template to the plain control interface, for doubles that need nothing wider.
class QuiControlStub : public QuiControlStubOf<IQuiControl>
{
};

// Derives from the shared base and not from the control stub, so the child and seat operations of
// controls are absent here.
class QuiWindowStub : public QuiBaseStub<IQuiWindow>
{
public:
    IQuiPopupSash* CreateSash(bool) override { return {}; }
    void RemoveSash(IQuiPopupSash*) override {}
    IQuiControl* GetMinimizeBar() override { return {}; }
    void SetMinimizeBar(IQuiControl*) override {}
    IQuiPopupSash* FindSash(IQuiControl*) override { return {}; }
    void Close(uint32_t) override {}
    const char* GetWindowGUID() override { return {}; }
    void SetWindowGUID(const char*) override {}
    bool IsActive() override { return false; }
    // Does not change what IsActive answers, which stays false.
    IGPWidgetSeat* SetActive(bool) override { return {}; }
    void AddKeyHandler(const char*, IQuiControl*) override {}
    void RemoveKeyHandler(const char*, IQuiControl*) override {}
    void AddNamedKeyHandler(const char*, IQuiControl*) override {}
    void RemoveNamedKeyHandler(const char*, IQuiControl*) override {}
    IQuiControl* GetTopControl() override { return {}; }
    // Keeps neither control, so GetTopControl is still null afterwards.
    bool SetFrameControl(IQuiControl*, IQuiControl*) override { return false; }
    IGPResource* GetResource() override { return {}; }
    IQuiControl* CreateControl(const char*, const char*, IBDValueList*) override { return {}; }
    void BeginUpdate() override {}
    void EndUpdate() override {}
    // Starts no timer: the object passed in is never called back from here.
    void AddTimer(uint16_t, uint32_t, IQXVObject*) override {}
    void RemoveTimer(uint16_t, IQXVObject*) override {}
    void AddWindowEvent(IQuiWindowEvent*) override {}
    void RemoveWindowEvent(IQuiWindowEvent*) override {}
    IGPPopupper* GetPopupper() override { return {}; }
    IQuiArrangeSetting* GetArrangeSetting() override { return {}; }
    CGPTransparence* GetTransparence() override { return {}; }
    void Minimize() override {}
    void Restore() override {}
    void ToggleRunning() override {}
    const char* GetWindowText() override { return {}; }
    void SetWindowText(const char*) override {}
    const char* GetWindowIcon() override { return {}; }
    void SetWindowIcon(const char*) override {}
    uint8_t GetWindowKind() override { return {}; }
    void SetWindowKind(uint8_t) override {}
    bool GetUserFlag() override { return false; }
    void SetUserFlag(bool) override {}
    bool IsDoModal() override { return false; }
    void SetDoModal(bool) override {}
    bool GetShowFlag() override { return false; }
    void SetShowFlag(bool) override {}
    // The rectangle is not written, so the caller sees its own earlier contents.
    void GetContentRect(CGPRect*) override {}
    void SetWindowRect(const CGPRect*) override {}
    // Returns 0 at once, whatever SetDoModal was told; no message loop runs.
    int32_t Show(IGPWindow*, void*) override { return {}; }
    bool HasMethod(const char*) override { return false; }
    void SetAccessKey(const char*, IQuiControl*) override {}
    void SetControlClass(const char*, IQuiControl*) override {}
};
