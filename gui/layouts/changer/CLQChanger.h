#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQActionButton.h"

class CLKLayoutFlip;

// An action button whose face is a flip of pages: with binding, every action shows the
// next page (the flip is bound to the increment list with step 1). The application hears
// one click event (2) per page change, raised from the changer with the flip's sender,
// never the click's own event 2 nor the flip's page-changing event (17). See note
// [changer events] in CLQChanger.cpp.
//
// Holds one reference to the flip, which is also its inner widget.
class CLQChanger : public CLQActionButton
{
public:
    CLQChanger(bool bind, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override;

    // The face flip; null when memory ran out.
    CLKLayoutFlip* GetFlip() const { return m_flip.Get(); }

protected:
    CLQChanger(CLQChanger& source, uint32_t initialCount);
    ~CLQChanger() override = default;

private:
    RefPtr<CLKLayoutFlip> m_flip;
};
