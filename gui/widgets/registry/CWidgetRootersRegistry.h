#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/containers/CLQBinaryArrayT.h"

// The open window roots, sorted by address. Roots are not counted: a root adds itself when
// its platform window is bound and removes itself when it closes.
class CWidgetRootersRegistry
{
public:
    // Adding a root twice keeps one entry; false when the array cannot grow.
    bool Add(IGPWidgetRooter* root);
    void Remove(IGPWidgetRooter* root);
    // Asks each root in turn whether it already holds the widget for the request code; the
    // first true ends the search.
    bool AnyHolds(IGPWidgetImpl* widget, uint8_t code);
    int32_t GetCount() const { return m_roots.GetCount(); }

private:
    CLQBinaryArrayT<IGPWidgetRooter*> m_roots{ComparePointers<IGPWidgetRooter>};
};
