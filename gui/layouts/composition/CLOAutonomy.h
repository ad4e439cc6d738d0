#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

class IGPMapManagerImpl;

// Gives the subtree below it a map manager of its own for pointer input: while its inner
// widget handles the input, the input record carries the autonomy's manager.
class CLOAutonomy : public CLQWidgetIncarnate
{
public:
    explicit CLOAutonomy(uint32_t initialCount);

    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    // With create, the manager is made on first use; null when there is none (or memory ran
    // out).
    IGPMapManagerImpl* GetMapManager(bool create);

protected:
    // Destroys the manager.
    ~CLOAutonomy() override;

private:
    IGPMapManagerImpl* m_mapManager = nullptr; // owned
};
