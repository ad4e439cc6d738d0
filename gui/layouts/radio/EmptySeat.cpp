/*
 * Gets an empty seat from a layout by inserting a throwaway box and taking it out of the seat that
 * comes back.
 */
#include "gui/layouts/radio/EmptySeat.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

IGPWidgetSeatImpl* AppendEmptySeat(IGPWidgetImpl* layout)
{
    if (layout == nullptr)
        return nullptr;
    auto standIn = RefPtr<IGPWidgetImpl>::Adopt(new (std::nothrow) CLKLayoutBox(0, 1));
    if (!standIn)
        return nullptr;
    IGPWidgetSeatImpl* seat = layout->InsertChild(standIn.Get(), false);
    if (seat == nullptr)
        return nullptr;
    auto taken = RefPtr<IGPWidgetImpl>::Adopt(seat->TakeWidget());
    return seat;
}
