#pragma once

#include <cstdint>

// Where a chunk reader stands while objects consume one piece of a chunk stream.
struct PAObjectCursor
{
    uint32_t position = 0;      // in the current piece
    uint64_t total = 0;         // bytes passed since the reader started, skipped ones included
    bool chunkComplete = false; // the current object has all of its content
    uint64_t skip = 0;          // bytes to pass over beyond the current piece
};

// A chunk of a RIFF stream as a reader meets it: its identifier (the four characters as one
// little-endian number), content size and header size, and how it takes its content.
// Objects are owned by their container (the reader's root for the outermost ones) and
// destroyed with Release.
class IPAObject
{
public:
    virtual uint32_t GetId() const = 0;
    virtual void SetId(uint32_t id) = 0;
    virtual uint32_t GetSize() const = 0;
    virtual void SetSize(uint32_t size) = 0;
    virtual uint32_t GetHeaderSize() const = 0;
    virtual void SetHeaderSize(uint32_t size) = 0;
    // Containers take ownership of the child (never null) and become its container; leaves
    // release it at once.
    virtual void AddChild(IPAObject* child) = 0;
    // Takes content from bytes[cursor.position .. length); false on an error. Sets
    // cursor.chunkComplete when the content is all taken.
    virtual bool Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor) = 0;
    // The header is known.
    virtual void OnBegin() = 0;
    // The chunk is complete: current becomes the container, which accounts for the chunk.
    virtual void Finish(IPAObject*& current) = 0;
    // A new object of the same class, or null without memory.
    virtual IPAObject* NewInstance() const = 0;
    virtual void Release() = 0;
    virtual ~IPAObject() = default;
    // A child of size bytes (header and content) is complete.
    virtual void OnChildDone(uint64_t size) = 0;
    // The container (borrowed); null for the root.
    virtual void SetContainer(IPAObject* container) = 0;
};

// Releases a chunk object held alone.
struct PAObjectRelease
{
    void operator()(IPAObject* object) const { object->Release(); }
};

// Makes the object for each chunk header of a stream.
class IPAObjectFactory
{
public:
    // A new object for the 8 header bytes, set up; null without memory.
    virtual IPAObject* Create(const uint8_t* header) = 0;
    // Whether a byte at index 0..7 of a header belongs to it; a refused byte is passed over.
    virtual bool AcceptsHeaderByte(uint32_t index, uint8_t byte) const = 0;
    // Sets the identifier, content size and header size from the header.
    virtual void Setup(IPAObject* object, const uint8_t* header) const = 0;

protected:
    ~IPAObjectFactory() = default;
};

// Hears of every finished chunk.
class IPAObjectNotifier
{
public:
    // False stops the reader.
    virtual bool OnChunk(IPAObject* object) = 0;

protected:
    ~IPAObjectNotifier() = default;
};

// The four characters of an identifier as the number a chunk header holds.
constexpr uint32_t PAChunkId(const char (&text)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}
