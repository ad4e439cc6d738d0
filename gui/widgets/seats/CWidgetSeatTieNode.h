#pragma once

#include <cstdint>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The seat the registry's seat ties make for a seat: it holds the widget tied to that seat
// and stands for the tied seat (GetSelf). The tied seat is not counted: a seat belongs to
// its layout, which must outlive it, and the seat's end (or the clearing of its child)
// removes its tie, which unties this seat first.
class CWidgetSeatTieNode final : public IGPWidgetSeatImpl
{
public:
    // owner: the layout of the tie; tied: the seat it stands for.
    CWidgetSeatTieNode(IGPWidget2* owner, IGPWidgetSeatImpl* tied) : IGPWidgetSeatImpl(owner, 1), m_tied(tied)
    {
    }

    // The tied seat; the tie seat itself once untied.
    IGPWidgetSeatImpl* GetSelf() override { return m_tied != nullptr ? m_tied : this; }
    // Forgets the tied seat and lets the widget and the layout go, so that a reference held
    // past the tie names neither the seat nor the layout and keeps no widget.
    void Untie();

private:
    ~CWidgetSeatTieNode() override = default;

    IGPWidgetSeatImpl* m_tied; // not counted; null once untied
};
