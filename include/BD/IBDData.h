#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// A counted block of bytes: the binary kind of values and bags, and every interface that
// passes raw bytes between libraries. Lengths are signed; a length of 0 means no block. A
// failed allocation leaves the block as it was. Used on one thread at a time.
class IBDData : public IQXVObject
{
public:
    // The bytes, owned by the block and valid until the next change; null when the block
    // has no buffer (RemoveTail keeps the buffer of a block it empties).
    virtual uint8_t* GetData() = 0;
    virtual int GetSize() = 0;
    // Overwrites length bytes at offset with bytes borrowed for the call. Nothing happens
    // unless offset >= 0, length > 0 and the range lies inside the block.
    virtual void WriteAt(int offset, const void* bytes, int length) = 0;
    // Replaces the block with a copy of length bytes (borrowed; they may lie in this block),
    // or with zeros when bytes is null. A length <= 0 leaves the block empty.
    virtual void Assign(const void* bytes, int length) = 0;
    // Adds length bytes (borrowed; they may lie in this block), or zeros when bytes is null,
    // after the current ones. A length < 1 does nothing.
    virtual void Append(const void* bytes, int length) = 0;
    // Removes count bytes at position; the bytes after them move down and the buffer keeps
    // its size. The part of the range outside the block is ignored.
    virtual void RemoveRange(int position, int count) = 0;
    // Removes count bytes from the end and zero-fills them; the buffer is kept. A count of
    // the length or more leaves length 0; a count <= 0 does nothing.
    virtual void RemoveTail(int count) = 0;
    // Frees the bytes; length 0.
    virtual void Clear() = 0;

protected:
    ~IBDData() = default;
};
