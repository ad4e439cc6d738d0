#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/containers/CLQBinaryArrayT.h"

class IQXVObject;

// Detached widgets and the owners they were detached from (a seat or a widget), so that a
// detached widget's requests still reach its former owner. Nothing is counted: the
// destructors of both sides take their entries out (ForgetWidget).
class CWidgetTempParents
{
public:
    // Inserts the pair in widget order unless the widget is already there (the first record
    // stays); false when nothing was added.
    bool Add(const IGPWidgetImpl* widget, IQXVObject* formerParent);
    // The recorded former owner, or null.
    IQXVObject* Find(const IGPWidgetImpl* widget) const;
    void Remove(const IGPWidgetImpl* widget);
    // Removes every entry whose former owner is the object.
    void ForgetParent(const IQXVObject* formerParent);
    int32_t GetCount() const { return m_entries.GetCount(); }

private:
    struct Entry
    {
        const IGPWidgetImpl* widget;
        IQXVObject* formerParent;
    };

    static int CompareWidgets(const Entry* key, const Entry* element);

    CLQBinaryArrayT<Entry> m_entries{CompareWidgets};
};
