#pragma once

#include <new>

#include "QUI/IQuiControlX.h"
#include "gui/controls/composite/SubControls.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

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
    return NamedSubControlMadeBy(widget, name,
                                 [widget, kind] { return new (std::nothrow) CQuiPlainPart(widget, kind); });
}
