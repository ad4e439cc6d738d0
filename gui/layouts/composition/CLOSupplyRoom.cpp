/*
 * Construction just stores the supplier pointer and takes no reference on it.
 */
#include "gui/layouts/composition/CLOSupplyRoom.h"

CLOSupplyRoom::CLOSupplyRoom(IGPWidgetSupplier* supplier, uint32_t initialCount)
    : CLQWidgetIncarnate(static_cast<IGPWidgetImpl*>(nullptr), initialCount), m_supplier(supplier)
{
}
