#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/names/CWidgetNameTable.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// The id and name tables of trees without a window, keyed by the tree's top widget and by
// mode (0 ids, 1 names). An entry owns its table but does not count its key: a named tree
// outside a window goes with its last reference, and its entries go with it (ForgetKey).
class CWidgetTempNameSpaces
{
public:
    // The key's parked table for the mode, made when asked; null otherwise.
    CWidgetNameTable* TableOf(IGPWidget2* key, uint8_t mode, bool create);
    // Takes the key's table for the mode out; the entry goes.
    std::unique_ptr<CWidgetNameTable> TakeTable(IGPWidget2* key, uint8_t mode);
    void Remove(IGPWidget2* key, uint8_t mode);
    void RemoveBoth(IGPWidget2* key);
    // Removes both entries of a key that is being destroyed.
    void ForgetKey(IGPWidget2* key) { RemoveBoth(key); }
    // See note [parking] in CWidgetTempNameSpaces.cpp.
    void Park(IGPWidgetImpl* widget, IGPWidget2* owner, uint8_t mode);
    // Takes the widget out of every parked table that lists it.
    void ForgetWidget(IGPWidgetImpl* widget);
    int32_t GetCount(uint8_t mode) const { return m_entries[mode == kNamesIds ? 0 : 1].GetCount(); }

private:
    CWidgetKeyedNodes<CWidgetNameTable>& EntriesOf(uint8_t mode)
    {
        return m_entries[mode == kNamesIds ? 0 : 1];
    }

    CWidgetKeyedNodes<CWidgetNameTable> m_entries[2]; // owned tables, keyed by their tree's top (not counted)
};
