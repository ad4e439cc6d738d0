#pragma once

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// The focusers that hold the focus in trees without a window, one per tree, keyed by the
// tree's top widget; see note [parked focusers] in CWidgetTempFocusers.cpp. An entry
// counts its key widget and its focuser.
class CWidgetTempFocusers
{
public:
    // Whether the key has an entry (made, with no focuser, when create is set).
    bool HasEntry(IGPWidget2* key, bool create);
    // Parks a focuser that holds the focus under the key, unless the key keeps a newer one.
    void SetFocuser(IGPWidget2* key, IGPWidgetImpl* focuser);
    // The key's focuser (borrowed), null without one.
    IGPWidgetImpl* GetFocuser(IGPWidget2* key) const;
    // Moves the from-entry's focuser, when it holds the focus, to the to-entry under the
    // same rule, and removes the from-entry; false for null keys or no from-entry.
    bool Move(IGPWidget2* from, IGPWidget2* to);
    // Removes the entry and hands out its focuser with one reference (null without one).
    RefPtr<IGPWidgetImpl> Take(IGPWidget2* key);
    // Removes the entry, releasing what it holds.
    void Remove(IGPWidget2* key);
    // Removes the entry of a key that is being destroyed: its reference is dropped unreleased.
    void ForgetKey(IGPWidget2* key);
    int32_t GetCount() const { return m_entries.GetCount(); }

    // The rule of one kept focuser, shared with the window's holder: a focuser that holds
    // the focus takes the place unless the kept one holds it with a newer stamp; the one
    // it replaces loses the focus and is answered (null when none was replaced).
    static RefPtr<IGPWidgetImpl> Keep(RefPtr<IGPWidgetImpl>& kept, IGPWidgetImpl* focuser);

private:
    struct Entry
    {
        RefPtr<IGPWidget2> key;
        RefPtr<IGPWidgetImpl> focuser;
    };

    Entry* FindOrMake(IGPWidget2* key);

    CWidgetKeyedNodes<Entry> m_entries;
};
