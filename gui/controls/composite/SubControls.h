#pragma once

#include <new>

#include "QUI/IQuiControl.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/toolkit/controls/ControlLinks.h"

// The sub-control getters of the composite kinds: the widget's own public control when it
// has one, else the kind's outer class made over the widget (which then owns it) and given
// the name. Null for a null widget or when memory runs out. The caller gets no reference.
template <typename Control, typename Widget> IQuiControl* NamedSubControl(Widget* widget, const char* name)
{
    if (widget == nullptr)
        return nullptr;
    if (IQuiControl* existing = ControlFromWidget(widget, false))
        return existing;
    auto* control = new (std::nothrow) Control(widget);
    if (control == nullptr)
        return nullptr;
    control->GetInner()->SetName(name);
    return control->GetInner();
}

// The public face of a popup part whose own kind is not in this library yet: a standing
// control attached to the widget, answering the kind's name as its object identifier.
// FIXME: the drop button and the popup decorations get a plain standing control until the
// "dropdown", "border" and "background" kinds land; then their own outer classes take its
// place in the date control's getters.
class CQuiPlainPart final : public CQuiControlX
{
public:
    CQuiPlainPart(IGPWidgetImpl* widget, const char* kind)
    {
        SetKindName(kind);
        AttachWidget(widget);
    }

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    ~CQuiPlainPart() override = default;

    Impl m_inner{this};
};

// The plain part of the kind over the widget, as NamedSubControl makes controls.
inline IQuiControl* NamedPlainPart(IGPWidgetImpl* widget, const char* kind, const char* name)
{
    if (widget == nullptr)
        return nullptr;
    if (IQuiControl* existing = ControlFromWidget(widget, false))
        return existing;
    auto* control = new (std::nothrow) CQuiPlainPart(widget, kind);
    if (control == nullptr)
        return nullptr;
    control->GetInner()->SetName(name);
    return control->GetInner();
}
