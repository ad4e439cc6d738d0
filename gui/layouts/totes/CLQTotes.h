#pragma once

#include <cstdint>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

// A behaviour that carries, for the control that uses it, a list of objects with a value
// byte each (each object counted once per entry, in the order added), one current object
// (counted: a menu made from the totes takes it as an item's popupper) and an integer. Counted as the widget
// base; user-interface thread only.
class CLQTotes : public CLQWidgetIncarnate
{
public:
    explicit CLQTotes(uint32_t initialCount);

    // IQXVObject
    // kKindTotes: the widget core copies a totes' first child in its place.
    bool IsTypeOf(int type) override { return type == kKindTotes; }
    // The same integer, current object and entries in the same order, each object
    // referenced again.
    IQXVObject* Clone(uint32_t word) override;

    // Appends an entry, taking a reference to the object; nothing for null, or when memory
    // runs out (answers false).
    bool Add(IQXVObject* object, uint8_t value);
    // Removes the first entry holding the object and releases it; nothing when there is
    // none (or for null).
    void Remove(IQXVObject* object);
    bool IsEmpty() const { return m_entries.empty(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
    // Null (0) outside the entries.
    IQXVObject* GetObjectAt(int32_t index) const;
    uint8_t GetValueAt(int32_t index) const;
    // Referenced until replaced or until the widget goes.
    void SetCurrent(IQXVObject* object) { m_current = object; }
    IQXVObject* GetCurrent() const { return m_current.Get(); }
    int32_t GetNumber() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }

    // The widget itself, or with clone set a clone of it (one reference for the caller
    // either way); null for null or when the clone fails.
    static IGPWidgetImpl* TakeWidget(bool clone, IGPWidgetImpl* widget);

protected:
    CLQTotes(CLQTotes& source, uint32_t initialCount);
    ~CLQTotes() override = default;

private:
    struct Entry
    {
        uint8_t value;
        RefPtr<IQXVObject> object;
    };

    int32_t m_number = 0;
    std::vector<Entry> m_entries;
    RefPtr<IQXVObject> m_current;
};
