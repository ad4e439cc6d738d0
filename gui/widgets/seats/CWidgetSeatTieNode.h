#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The seat the registry's seat ties make for a seat: it holds the widget tied to that seat
// and stands for the tied seat (GetSelf), which it holds with one reference.
class CWidgetSeatTieNode final : public IGPWidgetSeatImpl
{
public:
    // owner: the layout of the tie; tied: the seat it stands for.
    CWidgetSeatTieNode(IGPWidget2* owner, IGPWidgetSeatImpl* tied) : IGPWidgetSeatImpl(owner, 1), m_tied(tied)
    {
    }

    IGPWidgetSeatImpl* GetSelf() override { return m_tied.Get(); }

private:
    ~CWidgetSeatTieNode() override = default;

    RefPtr<IGPWidgetSeatImpl> m_tied;
};
