#pragma once

#include <cstdint>

#include "BD/IBDResource.h"

// One variant of an item: its data (owned by the table; a zero-terminated text for string
// items, else a 32-bit little-endian byte count and that many bytes; null when none or
// freed) and the object decoded from it (kept by the table, released through the item
// releaser; the pointer widened to 64 bits, 0 when none).
struct BDResourceCell
{
    void* data;
    uint64_t object;
};

// Releases an object kept in a cell (never called with null).
using BDResourceItemReleaser = void (*)(IQXVObject* object);

// The resource table a package is read into. Cells handed back belong to the table and
// live until the table is emptied or destroyed; a caller may store a decoded object in a
// cell and free its data (FreeItemData).
class IBDResourceRead : public IBDResource
{
public:
    // The index of the item name within the category, compared exactly; -1 for an unknown
    // category or name.
    virtual int FindItemIndex(int category, const char* name) = 0;
    // The variant for the platform and language; null when the category has no such item,
    // an id is negative, or the item has no such variant block.
    virtual BDResourceCell* FindCell(int category, int index, int platform, int language) = 0;
    // The platform's default-language variant.
    virtual BDResourceCell* FindPlatformCell(int category, int index, int platform) = 0;
    // The language's variant without platform.
    virtual BDResourceCell* FindLanguageCell(int category, int index, int language) = 0;
    // The default variant: no platform, default language.
    virtual BDResourceCell* FindPlainCell(int category, int index) = 0;
    // The category of a name ("string", "image", "vector", "voice", "doc", "form",
    // compared without regard to case); -1 for any other.
    virtual int GetCategory(const char* name) = 0;
    // Grows or shrinks the category's items (names and rows); false for an unknown
    // category, a negative count or when memory ran out.
    virtual bool SetItemCount(const char* category, int count) = 0;
    // Names the item and maps the name to the index; nothing for an unknown category or
    // an index outside the items.
    virtual void SetItemName(const char* category, int index, const char* name) = 0;
    // Builds the item's variant blocks from its object, a property bag keyed by " " (no
    // platform) and platform names whose values are bags keyed by " " (default language)
    // and language names whose values carry a text or bytes (borrowed for the call).
    // Nothing for an unknown category, an index outside the items or an object that is
    // no such bag.
    virtual void SetItem(const char* category, int index, IQXVObject* object) = 0;
    // Frees the cell's data and clears its pointer; null does nothing.
    virtual void FreeItemData(BDResourceCell* cell) = 0;
    // The function called with every kept object when the table is emptied or destroyed;
    // null keeps the objects unreleased.
    virtual void SetItemReleaser(BDResourceItemReleaser releaser) = 0;

protected:
    ~IBDResourceRead() = default;
};
