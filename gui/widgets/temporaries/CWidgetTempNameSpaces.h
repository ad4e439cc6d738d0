#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/names/CWidgetNameTable.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// The id and name tables of trees without a window, keyed by the tree's top widget and by
// mode (0 ids, 1 names). An entry counts its key widget and owns its table: a detached tree
// with names stays alive until it joins a window or the library unloads.
class CWidgetTempNameSpaces
{
public:
    // The key's parked table for the mode, made when asked; null otherwise.
    CWidgetNameTable* TableOf(IGPWidget2* key, uint8_t mode, bool create);
    // Takes the key's table for the mode out; the entry goes.
    std::unique_ptr<CWidgetNameTable> TakeTable(IGPWidget2* key, uint8_t mode);
    void Remove(IGPWidget2* key, uint8_t mode);
    void RemoveBoth(IGPWidget2* key);
    // Removes both entries of a key that is being destroyed: its references are dropped
    // unreleased.
    void ForgetKey(IGPWidget2* key);
    // See note [parking] in CWidgetTempNameSpaces.cpp.
    void Park(IGPWidgetImpl* widget, IGPWidget2* owner, uint8_t mode);
    // Takes the widget out of every parked table that lists it.
    void ForgetWidget(IGPWidgetImpl* widget);
    int32_t GetCount(uint8_t mode) const { return m_entries[mode == kNamesIds ? 0 : 1].GetCount(); }

private:
    struct Entry
    {
        RefPtr<IGPWidget2> key;
        std::unique_ptr<CWidgetNameTable> table;
    };

    CWidgetKeyedNodes<Entry>& EntriesOf(uint8_t mode) { return m_entries[mode == kNamesIds ? 0 : 1]; }

    CWidgetKeyedNodes<Entry> m_entries[2];
};
