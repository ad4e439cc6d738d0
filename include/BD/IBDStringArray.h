#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "CO/ForwardCO.h"
#include "QXV/IQXVObject.h"

// How Find matches an item.
enum class BDFindMode : uint8_t
{
    Equal,    // by the array's letter-case rule
    Contains, // the item contains the text anywhere, letter case counting
};

// A counted list of texts with optional uniqueness and letter-case rules, a modified flag,
// and an optional change listener of the implementation. Texts are UTF-8, borrowed for the
// call, and the array keeps copies; a null text counts as "". Positions run 0..count-1.
// Texts handed back belong to the array and stay valid until that item changes or goes.
// A failed allocation leaves the array as it was. Used on one thread at a time.
class IBDStringArray : public IQXVObject
{
public:
    // Appends a copy and answers its index; with uniqueness, an equal item's index with
    // nothing changed. -1 when memory runs out.
    virtual int Add(const char* text) = 0;
    // As Add, at position clamped to 0..count; answers the position.
    virtual int Insert(int position, const char* text) = 0;
    // Reads the whole stream (borrowed) and adds its pieces as AddSplit. False when the
    // stream is null or cannot be read whole into memory.
    virtual bool AddFromData(ICOByteStream* stream, char separator) = 0;
    // Adds every non-empty piece between separators.
    virtual void AddSplit(const char* text, char separator) = 0;
    // Rename at the position of Find(oldText, Equal); false when there is no such item.
    virtual bool RenameText(const char* oldText, const char* newText) = 0;
    // Replaces the item with a copy. A position out of range changes nothing and answers
    // true; with uniqueness, a text already present (here included) answers false.
    virtual bool Rename(int position, const char* newText) = 0;
    // RemoveAt at the position of Find(text, Equal).
    virtual void RemoveText(const char* text) = 0;
    // A position out of range does nothing.
    virtual void RemoveAt(int position) = 0;
    // Frees every item; no change is reported and the modified flag stays.
    virtual void RemoveAll() = 0;
    // The lowest matching index, or -1.
    virtual int Find(const char* text, BDFindMode mode) = 0;
    virtual int GetCount() = 0;
    // The item, or "" for a position out of range.
    virtual const char* GetAt(int position) = 0;
    // Whether the kind number is 1, which marks the array unique in the table-index sense.
    virtual bool IsKindUnique() = 0;
    // Keeps kind AND 15.
    virtual void SetKind(int kind) = 0;
    // Set by every Add, Insert, RemoveAt and Rename that changes the array.
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    // The text written after the last item by WriteText, or "".
    virtual const char* GetSuffix() = 0;
    // Keeps a copy; null removes the suffix.
    virtual void SetSuffix(const char* suffix) = 0;
    // Same count and every item equal by this array's letter-case rule; false for null.
    virtual bool Equals(IBDStringArray* other) = 0;

protected:
    ~IBDStringArray() = default;
};
