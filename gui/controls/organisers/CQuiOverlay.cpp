/*
 * Makes the overlay control and feeds content into its widget. LoadPluginPart unpacks its struct
 * for LoadPlugin, which either lets the plug-in attach to this control or makes a part and hands
 * it to Merge. Merge works on widgets, so it first turns the control it is given into its widget.
 */
#include "gui/controls/organisers/CQuiOverlay.h"

#include <new>

#include "BD/IBDValueList.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/QuiPluginPart.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/organisers/OrganiserPlugins.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

IQuiControl* FirstControlArgument(IBDValueList* arguments)
{
    // A null or empty list, a null value and an object that is no control all give null.
    if (arguments == nullptr || arguments->GetCount() < 1)
        return nullptr;
    BDPosition position = nullptr;
    IBDValue* value = arguments->GetNext(&position);
    return value != nullptr ? dynamic_cast<IQuiControl*>(value->GetObject()) : nullptr;
}

} // namespace

IQuiControl* CQuiOverlay::Create(IBDValueList* arguments)
{
    IGPWidgetImpl* content = WidgetFromControl(FirstControlArgument(arguments));
    return AttachNewControl<CQuiOverlay>(new (std::nothrow) CLOOverlay(content, 1));
}

CQuiOverlay::CQuiOverlay(CLOOverlay* widget)
{
    AttachWidget(widget);
}

IQuiControl* CQuiOverlay::Impl::GetContent()
{
    IGPWidgetImpl* widget = m_owner->GetWidget();
    return widget != nullptr ? ControlFromWidget(widget->GetInnerWidget(), false) : nullptr;
}

void CQuiOverlay::Impl::LoadPluginPart(const QuiPluginPart* part, bool merge)
{
    if (part != nullptr)
        LoadPlugin(part->folder, part->pluginName, part->partName, part->argument, merge);
}

void CQuiOverlay::Impl::LoadPlugin(const char* folder, const char* pluginName, const char* partName,
                                   const char* argument, bool merge)
{
    IQXVGuiPlugin* plugin = LoadOrganiserPlugin(folder, pluginName);
    if (plugin == nullptr)
        return;
    if (!merge) {
        // On this path the plug-in works on this control directly, and argument is not used.
        plugin->AttachControl(this, partName);
        return;
    }
    RefPtr<IQuiControl> part = MakePluginPart(plugin, partName, argument);
    // Parts match by name here, not by id; the local reference holds the part until Merge returns.
    Merge(part.Get(), false);
}

void CQuiOverlay::Impl::Merge(IQuiControl* control, bool byId)
{
    IGPWidgetImpl* source = WidgetFromControl(control);
    if (CLOOverlay* overlay = m_owner->Overlay(); overlay != nullptr && source != nullptr)
        overlay->Merge(source, byId ? OverlayMatch::ById : OverlayMatch::ByName);
}
