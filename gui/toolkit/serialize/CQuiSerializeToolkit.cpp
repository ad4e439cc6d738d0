#include "gui/toolkit/serialize/CQuiSerializeToolkit.h"

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

IGPWidgetImpl* WidgetOfStoredControl(IQXVObject* object)
{
    return WidgetFromControl(dynamic_cast<IQuiControl*>(object));
}

} // namespace

IQXVObject* CQuiSerializeToolkit::CreateControl(const char* kind)
{
    return m_gui != nullptr ? m_gui->CreateControlByKind(kind, "", nullptr) : nullptr;
}

IQXVObject* CQuiSerializeToolkit::GetPublicControl(IQXVObject* child)
{
    return ControlFromWidget(dynamic_cast<IGPWidgetImpl*>(child), false);
}

bool CQuiSerializeToolkit::PlaceInSeat(IQXVObject* seat, IQXVObject* child)
{
    auto* impl = dynamic_cast<IGPWidgetSeatImpl*>(seat);
    IGPWidgetImpl* widget = WidgetOfStoredControl(child);
    if (impl == nullptr || widget == nullptr)
        return false;
    impl->SetWidget(widget);
    return impl->GetWidget() == widget;
}

// A behaviour takes the child as its inner widget and answers no seat, so whether the
// child was taken shows in the child's parent, not in AddChild's answer.
bool CQuiSerializeToolkit::PlaceUnder(IQXVObject* parent, IQXVObject* child)
{
    auto* control = dynamic_cast<IQuiControl*>(parent);
    auto* placed = dynamic_cast<IQuiControl*>(child);
    IGPWidgetImpl* widget = WidgetFromControl(placed);
    if (control == nullptr || widget == nullptr)
        return false;
    (void)control->AddChild(placed, false);
    return widget->GetParent() != nullptr;
}

IQXVObject* LoadGuiTree(IQXVGui* gui, ICOByteStream* stream, IQXVObject* target)
{
    CQuiSerializeToolkit toolkit(gui);
    CLQSerializeGuiObject serializer(&toolkit, target);
    CLQSerialClusterSingle cluster(&serializer);
    return serializer.Read(stream, &cluster);
}

bool SaveGuiTree(IQXVGui* gui, IQXVObject* object, ICOByteStream* stream)
{
    CQuiSerializeToolkit toolkit(gui);
    CLQSerializeGuiObject serializer(&toolkit, nullptr);
    CLQSerialClusterSingle cluster(&serializer);
    return serializer.Write(object, stream, &cluster);
}
