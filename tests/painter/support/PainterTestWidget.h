#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/support/TestWidgets.h"

// A widget that answers a chosen direction and a place among its parent's seats: a tab,
// a separator or a bar, as the painters read them.
class PainterTestWidget final : public TestWidget
{
public:
    PainterTestWidget(uint8_t direction, int32_t index, IGPWidget2* parent)
        : m_direction(direction), m_index(index), m_parent(parent)
    {
    }

    uint8_t GetDirection() override { return m_direction; }
    int32_t GetIndex() override { return m_index; }
    IGPWidget2* GetParent() override { return m_parent; }
    int32_t GetSeatCount() override { return m_seatCount; }

    int32_t m_seatCount = 0;

private:
    uint8_t m_direction;
    int32_t m_index;
    IGPWidget2* m_parent; // not owned
};

inline RefPtr<PainterTestWidget> MakePainterTestWidget(uint8_t direction, int32_t index = -1,
                                                       IGPWidget2* parent = nullptr)
{
    return RefPtr<PainterTestWidget>::Adopt(new PainterTestWidget(direction, index, parent));
}
