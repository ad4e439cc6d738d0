/*
 * Holds widgets by reference from Push to Pop and writes the stack out as a path without changing
 * it.
 */
#include "gui/widgets/arrange/IGPWidgetStackerImpl.h"

#include <new>

#include "GP/IGPWidget2.h"

void IGPWidgetStackerImpl::Push(IGPWidget2* widget)
{
    if (widget == nullptr)
        return;
    try {
        m_widgets.emplace_back(widget);
    } catch (const std::bad_alloc&) {
        // The stack stays as it was: a widget that cannot be stacked is not named in paths.
    }
}

IGPWidget2* IGPWidgetStackerImpl::Pop()
{
    if (m_widgets.empty())
        return nullptr;
    // The stack's reference passes to the caller, so removing the emptied slot releases nothing.
    IGPWidget2* widget = m_widgets.back().Leak();
    m_widgets.pop_back();
    return widget;
}

const char* WidgetStackPathText(const IGPWidgetStackerImpl* stacker, std::string& text, bool byId)
{
    text.clear();
    if (stacker == nullptr)
        return text.c_str();
    const std::vector<RefPtr<IGPWidget2>>& widgets = stacker->GetWidgets();
    for (size_t index = 0; index < widgets.size(); ++index) {
        // The slash does not depend on the name: widgets named a and b with a nameless one between
        // them give a//b.
        if (index != 0)
            text += '/';
        if (byId) {
            text += std::to_string(widgets[index]->GetId());
        } else if (const char* name = widgets[index]->GetName()) {
            text += name;
        }
    }
    return text.c_str();
}
