#pragma once

#include <cstdint>

#include "gui/layouts/box/CLKLayoutBox.h"

class CLKLayoutFlip;
class CLQOpenshutRadio;

// The pages of an open-shut section's flip.
inline constexpr int32_t kOpenshutOpenPage = 0;
inline constexpr int32_t kOpenshutShutPage = 1;

// Events of an open-shut section, with the bag's "is_open": the section is about to
// change, and has changed.
inline constexpr uint32_t kOpenshutEventChanging = 13;
inline constexpr uint32_t kOpenshutEventChanged = 14;

// A collapsible section: a box of a toggle (CLQOpenshutRadio) and a flip of two pages,
// page 0 holding the body (open) and page 1 empty (shut). Pressing the toggle turns the
// flip a page. The flip's page events reach the application as the section's own events
// 13 and 14 (see note [openshut events] in CLKLayoutOpenshut.cpp).
//
// The box owns both children; the body is owned by the flip's page 0. User-interface
// thread only.
class CLKLayoutOpenshut : public CLKLayoutBox
{
public:
    // value: the box's mode byte, its direction (0 across, else one under the other).
    CLKLayoutOpenshut(uint32_t value, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override;

    // Open while the flip shows page 0 (also with no flip at all).
    bool IsOpen();
    // Shows page 0 (open) or 1 (shut) with notice and makes the page number the toggle's
    // bound value.
    void SetOpen(bool open);
    // Seats the widget on page 0; null empties the page.
    void SetBody(IGPWidgetImpl* widget);
    IGPWidgetImpl* GetBody();
    IGPWidgetSeatImpl* GetBodySeat();
    CLQOpenshutRadio* GetToggle();
    CLKLayoutFlip* GetFlip();
    uint32_t GetValue() const { return m_value; }

protected:
    CLKLayoutOpenshut(CLKLayoutOpenshut& source, uint32_t initialCount);
    ~CLKLayoutOpenshut() override = default;

private:
    // Section-wide event replacing one of the flip's; see note [openshut events].
    void RaiseInstead(uint32_t code, IGPWidget2* sender);

    uint32_t m_value;
};
