#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QUI/ForwardQUI.h"

// What every handler operation is told besides the value and the data.
struct QuiEventRecord
{
    IQXVGui* gui;
    uintptr_t context;      // the word given to IQuiBase::AddEventHandler
    IQuiControl* sender;    // may be null
    IQuiControl* registrar; // the control the handler was added to
    uint32_t reserved;      // 0
};

// An application's handler of control events. Each operation takes (value, record, data)
// and answers whether it handled the event; every one answers false unless overridden, so
// an application writes only those it needs. Not counted: the application owns it and
// keeps it alive while it is added to a control. The order of the operations is part of
// the contract between separately built libraries.
class IQuiControlEvent
{
public:
    virtual bool OnPress(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnRelease(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    // No event code reaches it.
    virtual bool OnSpare(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnDragStart(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnDragEnd(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnIndexChanging(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnIndexChanged(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnOpenChanging(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnOpenChanged(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnSelectionChanging(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnSelectionChanged(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnSeatMoved(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnValueChanging(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnValueChanged(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnDrag(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnDragOver(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnDrop(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    // A key-down; the data holds "v", the key value, and "s", the state.
    virtual bool OnKeyDown(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    // The other key messages, with the same data.
    virtual bool OnKeyMessage(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnGotFocus(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnLostFocus(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }
    virtual bool OnCustomEvent(int32_t, QuiEventRecord*, IBDPropBag*) { return false; }

protected:
    ~IQuiControlEvent() = default;
};
