#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "BD/IBDDataObject.h"

// A place in a value list, handed out by AddTail, AddHead and GetNext. It stays valid while
// its element is in the list and is only ever given back to the list that made it.
struct BDListPositionTag;
using BDPosition = BDListPositionTag*;

// An ordered list of values: the argument lists of calls by name. Each element holds one
// reference to its value (a null value is kept as null). Values handed back are borrowed
// unless an operation says that the reference passes to the caller. Used on one thread at
// a time.
class IBDValueList : public IBDDataObject
{
public:
    // Appends the value with a reference of the list's own; answers its position, or null
    // with the list unchanged when memory runs out.
    virtual BDPosition AddTail(IBDValue* value) = 0;
    // The same at the front.
    virtual BDPosition AddHead(IBDValue* value) = 0;
    // Removes the element and releases its value; false when the position is not in the list.
    virtual bool Remove(BDPosition position) = 0;
    virtual int GetCount() = 0;
    // The first value, borrowed; null when empty.
    virtual IBDValue* GetFirst() = 0;
    // A null *position starts at the front. Moves *position to the next element and answers
    // its value, borrowed. Past the last element the answer is null and the next call starts
    // at the front again. A null position pointer answers null.
    virtual IBDValue* GetNext(BDPosition* position) = 0;
    // Unlinks the first element; its reference passes to the caller. Null when empty.
    virtual IBDValue* RemoveHead() = 0;
    // The same as RemoveHead.
    virtual IBDValue* PopHead() = 0;
    // Unlinks the last element; its reference passes to the caller. Null when empty.
    virtual IBDValue* RemoveTail() = 0;
    // Releases every value.
    virtual void RemoveAll() = 0;

protected:
    ~IBDValueList() = default;
};
