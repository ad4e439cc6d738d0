#pragma once

#include <cstdint>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The seat through which a window's root holds its top widget. It carries the window's
// enable value (1 when made), which follows the window's activation: every seat's
// GetWindowEnableUp ends here.
class CWidgetSeatRootNode final : public IGPWidgetSeatImpl
{
public:
    // owner: the window root.
    explicit CWidgetSeatRootNode(IGPWidget2* owner) : IGPWidgetSeatImpl(owner, 1) {}

    uint32_t GetWindowEnable() const { return m_windowEnable; }
    void SetWindowEnable(uint32_t enable) { m_windowEnable = enable; }
    uint32_t GetWindowEnableUp() override { return m_windowEnable; }

private:
    ~CWidgetSeatRootNode() override = default;

    uint32_t m_windowEnable = 1;
};
