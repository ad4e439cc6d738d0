#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

// Holds the supplier for the demanders inside it (not owned). No inner widget at first.
class CLOSupplyRoom : public CLQWidgetIncarnate
{
public:
    CLOSupplyRoom(IGPWidgetSupplier* supplier, uint32_t initialCount);

    IGPWidgetSupplier* GetSupplier() override { return m_supplier; }

protected:
    ~CLOSupplyRoom() override = default;

private:
    IGPWidgetSupplier* m_supplier; // not owned
};
