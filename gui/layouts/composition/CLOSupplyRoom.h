#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

// Holds the supplier for the demanders inside it (not owned). No inner widget at first.
class CLOSupplyRoom : public CLQWidgetIncarnate
{
public:
    CLOSupplyRoom(IGPWidgetSupplier* supplier, uint32_t initialCount);

    IGPWidgetSupplier* GetSupplier() override { return m_supplier; }
    // The supplier's owner takes it back before it goes.
    void SetOwnSupplier(IGPWidgetSupplier* supplier) { m_supplier = supplier; }

protected:
    ~CLOSupplyRoom() override = default;

private:
    IGPWidgetSupplier* m_supplier; // not owned
};
