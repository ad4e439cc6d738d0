/*
 * Makes a reference control over a plain or clone widget and fills it from a plug-in.
 * LoadPluginPart unpacks its struct for LoadPlugin, which makes the part and sets its widget as
 * the reference's inner widget.
 */
#include "gui/controls/organisers/CQuiRefrence.h"

#include <new>

#include "QUI/QuiPluginPart.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/organisers/OrganiserPlugins.h"
#include "gui/layouts/composition/CLORefrence.h"
#include "gui/layouts/composition/CLORefrenceClone.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiRefrence::Create(IBDValueList* arguments)
{
    IGPWidgetImpl* widget = nullptr;
    if (CreatorBoolArgument(arguments, 0))
        widget = new (std::nothrow) CLORefrenceClone(1);
    else
        widget = new (std::nothrow) CLORefrence(1);
    // Either variant, or null after a failed allocation, goes through the same attach step.
    return AttachNewControl<CQuiRefrence>(widget);
}

CQuiRefrence::CQuiRefrence(IGPWidgetImpl* widget)
{
    AttachWidget(widget);
}

void CQuiRefrence::Impl::LoadPluginPart(const QuiPluginPart* part)
{
    if (part != nullptr)
        LoadPlugin(part->folder, part->pluginName, part->partName, part->argument);
}

void CQuiRefrence::Impl::LoadPlugin(const char* folder, const char* pluginName, const char* partName,
                                    const char* argument)
{
    RefPtr<IQuiControl> part = MakePluginPart(LoadOrganiserPlugin(folder, pluginName), partName, argument);
    // If this cast fails, or the part has no widget, the reference keeps the inner widget it had.
    auto* reference = dynamic_cast<CLQWidgetIncarnate*>(m_owner->GetWidget());
    IGPWidgetImpl* partWidget = WidgetFromControl(part.Get());
    // The reference (or its clone) takes its own hold of the part's widget.
    if (reference != nullptr && partWidget != nullptr)
        reference->SetInnerWidget(partWidget);
}
