/*
 * Creates one of two selector widgets with a chooser and keeps the chooser alive for as long as
 * the widget uses it. The control holds the counted reference and the widget only a plain pointer,
 * so each change or end of the chooser must reach the widget first.
 */
#include "gui/controls/behaviours/CQuiSelector.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/focus/CLQSelector.h"
#include "gui/layouts/focus/CLQSelector2.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"

namespace {

IGPWidgetImpl* MakeSelectorWidget(bool mouseHandling)
{
    if (mouseHandling)
        return new (std::nothrow) CLQSelector2(nullptr, 1);
    return new (std::nothrow) CLQSelector(nullptr, 1);
}

} // namespace

IQuiControl* CQuiSelector::Create(IBDValueList* arguments)
{
    IGPWidgetImpl* widget = MakeSelectorWidget(CreatorBoolArgument(arguments, 0));
    auto chooser =
        RefPtr<CQuiSelectionChooser>::Adopt(NewQuiSelectionChooser(CreatorBoolArgument(arguments, 1)));
    if (widget == nullptr || !chooser) {
        // Either of the two may have failed; the chooser frees itself, but the widget must be
        // released by hand.
        if (widget != nullptr)
            widget->Release();
        return nullptr;
    }
    auto* control = new (std::nothrow) CQuiSelector(widget, chooser.Get());
    if (control == nullptr) {
        widget->Release();
        return nullptr;
    }
    return control->GetInner();
}

CQuiSelector::CQuiSelector(IGPWidgetImpl* widget, CQuiSelectionChooser* chooser) : m_selectorWidget(widget)
{
    // Must come before SetChooser, which finds the widget through GetWidget.
    AttachWidget(widget);
    m_inner.SetChooser(chooser);
}

CQuiSelector::~CQuiSelector()
{
    m_selectorWidget->SetItemData(nullptr);
}

CQuiSelectionChooser* CQuiSelector::Impl::GetChooser()
{
    if (!m_owner->m_chooser) {
        auto made = RefPtr<CQuiSelectionChooser>::Adopt(NewQuiSelectionChooser(false));
        // SetChooser takes its own reference, so the local one may go. If memory ran out, the
        // chooser stays null and the next call tries again.
        SetChooser(made.Get());
    }
    return m_owner->m_chooser.Get();
}

void CQuiSelector::Impl::SetChooser(CQuiSelectionChooser* chooser)
{
    // Holds the old chooser until the widget has been given the new one; otherwise the assignment
    // could free it while the widget still points at it.
    RefPtr<CQuiSelectionChooser> previous = m_owner->m_chooser;
    m_owner->m_chooser = chooser;
    if (IGPWidgetImpl* widget = m_owner->GetWidget())
        widget->SetItemData(WidgetChooserOf(chooser));
}
