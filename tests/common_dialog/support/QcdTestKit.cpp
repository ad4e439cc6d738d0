#include "common_dialog/support/QcdTestKit.h"

#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQuiBoxBase.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/toolkit/object/ToolkitObject.h"

void QcdFactoryTest::SetUp()
{
    gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    resource = new QcdTestResource();
    gui->SetResource(resource);
    SetGPResource(resource);
}

void QcdFactoryTest::TearDown()
{
    SetGPResource(nullptr);
    if (gui != nullptr)
        gui->SetResource(nullptr);
    if (resource != nullptr)
        resource->Release();
}

RefPtr<IQuiControl> QcdAdopt(IQuiControl* control)
{
    return RefPtr<IQuiControl>::Adopt(control);
}

std::vector<std::string> QcdBoxItems(IQuiControl* box)
{
    std::vector<std::string> items;
    auto* seats = dynamic_cast<IQuiBoxBase*>(box);
    for (int index = 0; seats != nullptr && seats->GetSeatAt(index) != nullptr; ++index) {
        IQuiControl* control = seats->GetSeatControl(seats->GetSeatAt(index));
        items.push_back(control != nullptr
                            ? std::string(control->GetName()) + "#" + std::to_string(control->GetID())
                            : "-");
    }
    return items;
}

IQuiControl* QcdBoxItem(IQuiControl* box, int index)
{
    auto* seats = dynamic_cast<IQuiBoxBase*>(box);
    return seats != nullptr ? seats->GetSeatControl(seats->GetSeatAt(index)) : nullptr;
}

std::string QcdSeatMode(IGPWidgetSeat* seat, uint8_t axis)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat);
    if (placer == nullptr)
        return "(no seat)";
    return std::to_string(placer->GetArrangeType(axis)) + " " + std::to_string(placer->GetFixedValue(axis));
}

int QcdSeatAlign(IGPWidgetSeat* seat, bool horizontal)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat);
    return placer != nullptr ? placer->GetAlign(horizontal) : -1;
}
