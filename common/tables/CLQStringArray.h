#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "BD/IBDStringArray.h"
#include "common/containers/CVarArray.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/tables/CLQHashIndex.h"

// Told about every change of a string array, before and after it, through one property bag
// (borrowed for the call; a listener that keeps it adds a reference) describing the change:
//
//   | change   | "op"     | further names                         |
//   | Add      | "add"    | "str": the new text                   |
//   | Insert   | "insert" | "pos": the position; "str": the text  |
//   | RemoveAt | "remove" | "str": the removed text               |
//   | Rename   | "rename" | "old_str", "new_str"                  |
class CLQStringArrayListener
{
public:
    virtual ~CLQStringArrayListener() = default;
    virtual void OnBeforeChange(IBDPropBag* change) = 0;
    virtual void OnAfterChange(IBDPropBag* change) = 0;
};

// The string array behind IBDStringArray. Its options live in the flag byte of the count
// word: bit 0 unique, bit 1 case-insensitive, bit 2 modified, bits 4-7 the kind number.
// WriteText writes the items joined by the separator, then the suffix. A unique array finds
// equal items through an index; see note [unique items] in the .cpp.
class CLQStringArray final : public CLQRefCountImpl<CLQStringArray, CLQObjectImpl<IBDStringArray>>
{
public:
    enum class Uniqueness : uint8_t
    {
        Any,
        Unique,
    };
    enum class LetterCase : uint8_t
    {
        Sensitive,
        Insensitive,
    };

    // Count 1, owned by the creator; copies of the separator and suffix (null: none).
    CLQStringArray(Uniqueness uniqueness, LetterCase letterCase, const char* separator, const char* suffix);
    ~CLQStringArray();

    // The identifier of "IBDStringArray", version 1: the serial cluster finds the array's
    // serializer by it.
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // The items to the stream (borrowed); the word is not used.
    void WriteText(ICOByteStream* output, uint32_t word) override;

    int Add(const char* text) override;
    int Insert(int position, const char* text) override;
    bool AddFromData(ICOByteStream* stream, char separator) override;
    void AddSplit(const char* text, char separator) override;
    bool RenameText(const char* oldText, const char* newText) override;
    bool Rename(int position, const char* newText) override;
    void RemoveText(const char* text) override;
    void RemoveAt(int position) override;
    void RemoveAll() override;
    int Find(const char* text, BDFindMode mode) override;
    int GetCount() override { return m_items.m_count; }
    const char* GetAt(int position) override;
    bool IsKindUnique() override { return (m_count.GetFlags() >> kKindShift) == 1; }
    void SetKind(int kind) override;
    bool IsModified() override { return (m_count.GetFlags() & kModified) != 0; }
    void SetModified(bool modified) override;
    const char* GetSuffix() override { return m_suffix != nullptr ? m_suffix : ""; }
    void SetSuffix(const char* suffix) override;
    bool Equals(IBDStringArray* other) override;

    // Grows the array to count items, the new ones "", or shrinks it, freeing the items
    // dropped; a count of 0 or less does nothing. False when it cannot grow.
    bool SetCount(int count);
    // Replaces the item at the position by a copy of the text (null: "");
    // false, with nothing changed, for a position outside the items.
    bool SetAt(int position, const char* text);
    // Items compared with a text or filed in the index since the array was made: the work
    // of finding equal items, which a test compares at two sizes (see note [unique items]).
    uint64_t GetLookupWork() const { return m_lookupWork; }

    // The array owns the listener; null removes it.
    void SetListener(std::unique_ptr<CLQStringArrayListener> listener);

private:
    friend CLQRefCountImpl;

    enum : uint8_t
    {
        kUnique = 0x01,
        kNoCase = 0x02,
        kModified = 0x04,
        kKindShift = 4,
    };

    char* ItemAt(int position) const;
    bool SameText(const char* a, const char* b) const;
    struct EqualQuery;

    bool IsUnique() const { return (m_count.GetFlags() & kUnique) != 0; }
    static bool MatchesQuery(const void* filed, const void* query);
    // The position of the item equal to the text by the letter-case rule, the lowest one; -1
    // when none.
    int FindEqual(const char* text);
    // The index's hash of a text: equal for texts equal by the letter-case rule.
    uint32_t HashOf(const char* text) const;
    // Files every item anew when the index is stale; false when memory runs out.
    [[nodiscard]] bool RefreshIndex();
    // Keep the index in step with an item added, removed (its text given) or renamed at
    // the position.
    void IndexAdded(int position);
    void IndexRemoved(int position, const char* text);
    void IndexRenamed(int position, const char* oldText);
    // Adds the owned copy at position (clamped), or at the end for -1, with the unique rule
    // and the change reports; the copy is freed when it is not kept. Answers the index.
    int Place(int position, char* copy);
    void ReportBefore(IBDPropBag* change);
    void ReportAfter(IBDPropBag* change);
    void SetFlag(uint8_t flag, bool on);

    CLQRefCount m_count;                          // flag byte: the options above
    char* m_separator;                            // owned, malloc; null when none
    char* m_suffix;                               // owned, malloc; null when none
    CVarArray m_items{CVarArray::Width::Pointer}; // char* per item, owned, malloc
    CLQHashIndex m_index;                         // unique arrays: position + 1 by HashOf(item)
    bool m_indexed = true;                        // whether m_index files every item where it is
    mutable uint64_t m_lookupWork = 0;            // see GetLookupWork
    std::unique_ptr<CLQStringArrayListener> m_listener;
};
