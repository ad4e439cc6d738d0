#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "CO/ForwardCO.h"
#include "QXV/IQXVObjectCaller.h"

class IQXVObjectIterator;

// Room that callers give GetObjectId; identifiers are type name, version, sub-name and domain.
constexpr uint32_t kObjectIdBufferSize = 256;

// The root interface of every framework object in every library. The order of the
// operations is part of the contract between separately built libraries.
class IQXVObject : public IQXVObjectCaller
{
public:
    // Kind names compare without regard to case.
    virtual bool IsKindOf(const char* kind) = 0;
    virtual bool IsTypeOf(int type) = 0;
    // The attachment under the name, borrowed; null when none.
    virtual IQXVObject* GetAttachment(const char* name) = 0;
    // Stores the object under the name with a reference of its own.
    virtual void SetAttachment(const char* name, IQXVObject* object) = 0;
    // A new object recording the state, owned by the caller; null when unsupported.
    virtual IQXVObject* CreateMemento() = 0;
    virtual void RestoreMemento(IQXVObject* memento) = 0;
    // Writes the identifier into buffer (bufferSize bytes, terminated) and answers it,
    // or answers a constant text and leaves the buffer alone. selector: 0 unless a
    // class documents other values.
    virtual const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) = 0;
    // Writes the text form to the stream; word is passed on to nested objects.
    virtual void WriteText(ICOByteStream* output, uint32_t word) = 0;
    virtual bool IsEqual(IQXVObject* other) = 0;
    virtual void MergeFrom(IQXVObject* other) = 0;
    virtual void CopyFrom(IQXVObject* other) = 0;
    // A new object with one reference owned by the caller, or null.
    virtual IQXVObject* Clone(uint32_t word) = 0;
    virtual void SaveProperties(IBDPropBag* properties) = 0;
    // A new iterator owned by the caller, who frees it with Destroy; null when none.
    virtual IQXVObjectIterator* CreateChildIterator() = 0;
    // Deletes the object at once, whatever its count; only classes that override it.
    virtual void Destroy() = 0;

protected:
    ~IQXVObject() = default;
};
