#pragma once

#include <cstdint>

#include "GP/IGPWidgetEventer.h"
#include "QUI/ForwardQUI.h"

class CQuiControl;

// Turns the events of a control's widget into calls of the application's handler. Owned by
// the control that added it; its identity is the handler's address.
class CQuiControlEvent final : public IGPWidgetEventer
{
public:
    CQuiControlEvent(IQuiControl* registrar, IQuiControlEvent* handler, uintptr_t context);

    static uint64_t IdentityOf(IQuiControlEvent* handler) { return reinterpret_cast<uintptr_t>(handler); }

    IQuiControlEvent* GetHandler() const { return m_handler; }
    uintptr_t GetContext() const { return m_context; }

    uint64_t GetId() override { return IdentityOf(m_handler); }
    // See note [control events] in CQuiControlEvent.cpp.
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result) override;

private:
    // The sender's control, found without a cast when the sender is the registrar's own widget.
    IQuiControl* SenderControlOf(IGPWidget2* sender) const;

    uintptr_t m_context;
    IQuiControl* m_registrar;
    CQuiControl* m_registrarOuter; // not counted: the registrar's outer object, or null
    IQuiControlEvent* m_handler;
};
