#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "gui/widgets/names/CWidgetNameIndex.h"

// A name space: finds the widgets of a subtree by id and by name (names compare without
// regard to ASCII case). The window root owns one for its window, name-space widgets own
// their own, and trees without a window park theirs in the registry's temporaries. Widgets
// are not counted: a widget's names are withdrawn before it goes. See note [name tables]
// in CWidgetNameTable.cpp.
class CWidgetNameTable
{
public:
    // Mode 0 looks up the id, 1 the name, 2 the id and then the name; an id of 0 or an
    // empty name is not looked up. Null when nothing is found.
    IGPWidgetImpl* Find(uint32_t id, const char* name, uint8_t mode) const;
    IGPWidgetImpl* FindById(uint32_t id) const;
    IGPWidgetImpl* FindByName(const char* name) const;
    // Mode 0 registers the widget's id, 1 its name. False when it has none, when another
    // widget already holds that id or name here (the first registration stays), when it is
    // already there, or when memory runs out.
    bool Add(uint8_t mode, IGPWidgetImpl* widget);
    // Removes the entry that holds this very widget; false when there is none.
    bool Remove(uint8_t mode, IGPWidgetImpl* widget);
    // Registers every widget of the attached subtree (mode 2: ids, then names).
    void AddSubtree(IGPWidgetImpl* widget, uint8_t mode);
    // The widget and its subtree withdraw from the table.
    void RemoveSubtree(IGPWidgetImpl* widget, uint8_t mode);
    // A table is its own name space for every mode.
    CWidgetNameTable* GetNameSpace(uint8_t) { return this; }

    int32_t GetCount(uint8_t mode) const;
    // The widget at the index of the mode's array, in key order.
    IGPWidgetImpl* GetAt(uint8_t mode, int32_t index);

private:
    CWidgetNameIndex& IndexOf(uint8_t mode) { return mode == 0 ? m_byId : m_byName; }
    const CWidgetNameIndex& IndexOf(uint8_t mode) const { return mode == 0 ? m_byId : m_byName; }
    // Moves in the widgets of the subtree's parked table and drops that table.
    void TakeParkedTable(IGPWidgetImpl* widget, uint8_t mode);

    CWidgetNameIndex m_byId{NameKey::Id};
    CWidgetNameIndex m_byName{NameKey::Name};
};

// A name's byte as names compare: ASCII letters in lower case.
inline uint8_t FoldWidgetNameByte(char c)
{
    const auto byte = static_cast<uint8_t>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte + ('a' - 'A')) : byte;
}

// Compares two names without regard to ASCII case: negative, 0 or positive; a null name
// sorts before every other and equals another null.
int CompareWidgetNames(const char* a, const char* b);
