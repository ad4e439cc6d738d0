#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

// A behaviour that draws its inner widget grey: the surface's grey effect is on around the
// inner draw with one of four (amount, parameter) pairs chosen by the state record, see
// note [gray pairs] in CLWGray.cpp. Each pair is (60, 0) when made. Counted as the widget
// base; user-interface thread only.
class CLWGray : public CLQWidgetIncarnate
{
public:
    static constexpr int kPairCount = 4;

    // inner: the embodied widget (referenced; may be null, then a draw does nothing).
    CLWGray(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;

    // An index outside 0..3 is ignored.
    void SetGray(int index, uint8_t amount, uint8_t parameter);
    // False (the outputs untouched) for an index outside 0..3.
    bool GetGray(int index, uint8_t* amount, uint8_t* parameter) const;
    // The pair index the state record chooses.
    static int ChoosePair(const WidgetStateRecord& state);

protected:
    CLWGray(CLWGray& source, uint32_t initialCount);
    ~CLWGray() override = default;

private:
    uint8_t m_amount[kPairCount] = {60, 60, 60, 60};
    uint8_t m_parameter[kPairCount] = {0, 0, 0, 0};
};
