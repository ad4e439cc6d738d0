#include "gui/toolkit/controls/CQuiControlEvent.h"

#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// note [control events]
// The value handed to the handler is the id the sender raised the event with (RaisedEventId:
// a button's face raises the button's clicks, so they carry the button's id); when none has
// one, the registering control's id. An empty sender slot receives the nearest control at or above the sender
// widget (the registering control when none), with one reference the firing side releases. The event code
// picks the operation; codes without one (4, 7-12, 22, above 30) reach nothing and count as not handled.
// Nothing of this object is touched after the handler runs: the handler may remove itself, which deletes this
// object.

namespace {

using HandlerOperation = bool (IQuiControlEvent::*)(int32_t, QuiEventRecord*, IBDPropBag*);

HandlerOperation OperationOf(uint32_t code)
{
    switch (code) {
    case 1:
        return &IQuiControlEvent::OnPress;
    case 2:
        return &IQuiControlEvent::OnClick;
    case 3:
        return &IQuiControlEvent::OnRelease;
    case 5:
        return &IQuiControlEvent::OnDragStart;
    case 6:
        return &IQuiControlEvent::OnDragEnd;
    case 13:
        return &IQuiControlEvent::OnOpenChanging;
    case 14:
        return &IQuiControlEvent::OnOpenChanged;
    case 15:
        return &IQuiControlEvent::OnSelectionChanging;
    case 16:
        return &IQuiControlEvent::OnSelectionChanged;
    case 17:
        return &IQuiControlEvent::OnIndexChanging;
    case 18:
        return &IQuiControlEvent::OnIndexChanged;
    case 19:
        return &IQuiControlEvent::OnSeatMoved;
    case 20:
        return &IQuiControlEvent::OnValueChanging;
    case 21:
        return &IQuiControlEvent::OnValueChanged;
    case 23:
        return &IQuiControlEvent::OnDrag;
    case 24:
        return &IQuiControlEvent::OnDragOver;
    case 25:
        return &IQuiControlEvent::OnDrop;
    case 26:
        return &IQuiControlEvent::OnGotFocus;
    case 27:
        return &IQuiControlEvent::OnLostFocus;
    case 28:
        return &IQuiControlEvent::OnKeyDown;
    case 29:
        return &IQuiControlEvent::OnKeyMessage;
    case 30:
        return &IQuiControlEvent::OnCustomEvent;
    default:
        return nullptr;
    }
}

} // namespace

CQuiControlEvent::CQuiControlEvent(IQuiControl* registrar, IQuiControlEvent* handler, uintptr_t context)
    : m_context(context), m_registrar(registrar), m_registrarOuter(OuterFromInterface(registrar)),
      m_handler(handler)
{
}

IQuiControl* CQuiControlEvent::SenderControlOf(IGPWidget2* sender) const
{
    // Most events come from the widget the handler was added to: its control is then the
    // registrar's outer object, and comparing addresses spares the cast down from the
    // widget's control object, which is most of the cost of a click.
    if (sender != nullptr && m_registrarOuter != nullptr &&
        sender->GetControl() == static_cast<IQXVObject*>(m_registrarOuter)) {
        if (IQuiControl* own = m_registrarOuter->GetInner())
            return own;
    }
    return FindParentControl(sender);
}

bool CQuiControlEvent::OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result)
{
    // The control the record names: the one made here, else one an earlier handler left.
    IQuiControl* resultControl = nullptr;
    if (result != nullptr && *result == nullptr) {
        resultControl = SenderControlOf(sender);
        if (resultControl == nullptr)
            resultControl = m_registrar;
        if (resultControl != nullptr)
            resultControl->AddRef();
        *result = resultControl;
    } else if (result != nullptr) {
        resultControl = dynamic_cast<IQuiControl*>(*result);
    }
    int32_t value = RaisedEventId(sender, resultControl);
    if (value == 0 && m_registrar != nullptr)
        value = m_registrar->GetID();
    const HandlerOperation operation = OperationOf(code);
    if (operation == nullptr || m_handler == nullptr)
        return false;
    QuiEventRecord record{m_registrar != nullptr ? m_registrar->GetGui() : nullptr, m_context, resultControl,
                          m_registrar, 0};
    IQuiControlEvent* handler = m_handler;
    return (handler->*operation)(value, &record, params);
}
