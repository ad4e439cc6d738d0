#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"
#include "QXV/IQXVObject.h"

// What controls, activities and windows share: identity, events and searches. A control
// answers each operation on its widget; without one it answers 0, false, null or the
// empty text and changes nothing. The order of the operations is part of the contract
// between separately built libraries.
class IQuiBase : public IQXVObject
{
public:
    // Nothing when the handler is added already; higher priorities are asked first, and
    // once a handler has handled an event only those added with always are still asked.
    virtual void AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority,
                                 bool always) = 0;
    virtual void RemoveEventHandler(IQuiControlEvent* handler) = 0;
    // Raises the custom event (code 30) with the parameters; it may climb to the parents.
    virtual void RaiseEvent(IBDPropBag* parameters) = 0;
    virtual IQXVGui* GetGui() = 0;
    virtual IGPWindow* GetGPWindow() = 0;
    virtual int32_t GetID() = 0;
    virtual void SetID(int32_t id) = 0;
    virtual const char* GetName() = 0;
    virtual void SetName(const char* name) = 0;
    virtual void GetValue(IBDValue* value) = 0;
    virtual void SetValue(IBDValue* value) = 0;
    virtual void SetDefaultContent() = 0;
    // Answers null.
    virtual IQXVObject* ReservedD() = 0;
    // The bag kept for the widget, made when create is set; borrowed.
    virtual IBDPropBag* GetUserBag(bool create) = 0;
    // The window root's hit test at a window point.
    virtual IQXVObject* FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t b) = 0;
    virtual IQuiControl* FindControlAt(const CGPPoint* point, uintptr_t word) = 0;
    // The last part of the path follows its last "/" or "\", read as an id when numeric.
    virtual IQuiControl* FindControlByPath(const char* path, bool numeric) = 0;
    // This control when includeSelf is set, the path is empty and the names match without
    // regard to case; else the descendant found by name and path.
    virtual IQuiControl* FindControl(const char* name, const char* path, bool includeSelf) = 0;
    virtual IQuiControl* FindControlById(int32_t id, uint32_t flag) = 0;
    virtual bool TestWidget(uint32_t value) = 0;
    virtual IQuiControl* GetParent() = 0;
    // Differs by implementer: a control answers its window object, an activity a sash, a
    // sash its seat. QuiWindowOf gives a control's window checked.
    virtual IQXVObject* GetWindow() = 0;

protected:
    ~IQuiBase() = default;
};
