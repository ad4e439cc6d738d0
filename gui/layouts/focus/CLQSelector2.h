#pragma once

#include <cstdint>

#include "gui/layouts/behaviours/CLQMouser.h"

class IGPWidget2Chooser;

// The selector that is itself a mouse behaviour (kind 4) and accepts presses: its chooser
// serves the mousers inside it, as CLQSelector's does, and a click on the selector itself
// selects the selector's own seat through it. The chooser is not counted. User-interface
// thread only.
class CLQSelector2 final : public CLQMouser
{
public:
    // inner: referenced, may be null. Enabled, presses accepted, no chooser.
    CLQSelector2(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    IGPWidget2Chooser* GetChildChooser(uintptr_t, uintptr_t) override { return m_chooser; }

    // IGPWidgetImpl
    void* GetItemData() override { return m_chooser; }
    // The pointer is an IGPWidget2Chooser, or null.
    void SetItemData(void* chooser) override { m_chooser = static_cast<IGPWidget2Chooser*>(chooser); }

    // CLQMouser
    IGPWidget2Chooser* GetSelectionSource() override { return m_chooser; }

private:
    CLQSelector2(CLQSelector2& source, uint32_t initialCount);
    ~CLQSelector2() override = default;

    IGPWidget2Chooser* m_chooser = nullptr; // not counted
};
