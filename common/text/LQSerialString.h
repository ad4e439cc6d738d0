#pragma once

#include <cstdint>

class ICOByteStream;

// The length-prefixed string fields of the serializer streams: an unsigned 32-bit
// little-endian length L, then L bytes of text without terminator. A length that reads as
// negative (FF FF FF FF) is no string; it ends a list.

// Reads one string into *buffer, a malloc block of *capacity + 1 bytes (or null with
// *capacity 0). A longer text replaces the buffer with a block of length + 1 bytes and sets
// *capacity to the length. On success the text is terminated and the rest of the buffer
// zeroed. Answers false, leaving buffer and capacity as they were, for a null argument, a
// short or negative length, a body the stream cannot supply, or too little memory; the
// stream has then moved past whatever was read.
[[nodiscard]] bool ReadSerialString(char** buffer, int* capacity, ICOByteStream* stream);
// Writes the text's length and bytes; a null text counts as empty. Answers whether the
// stream took every byte.
bool WriteSerialString(const char* text, ICOByteStream* stream);

// length bytes from the stream in a new terminated malloc block (the caller frees it); null
// when the stream ends first, memory runs out or the length is above INT32_MAX. A length is only a claim of
// the stream: the block grows as the bytes arrive, so a huge length costs no more than the stream holds.
[[nodiscard]] char* ReadSerialBytes(ICOByteStream* stream, uint32_t length);

// The buffer of repeated ReadSerialString calls, freed with the holder. It clears behind
// a text only what the last one used, so a long text followed by many short ones reads in
// linear time.
struct SerialStringBuffer
{
    SerialStringBuffer() = default;
    ~SerialStringBuffer();
    SerialStringBuffer(const SerialStringBuffer&) = delete;
    SerialStringBuffer& operator=(const SerialStringBuffer&) = delete;

    // ReadSerialString into this buffer.
    [[nodiscard]] bool Read(ICOByteStream* stream);
    // The last text read, "" before the first.
    const char* Get() const { return m_text != nullptr ? m_text : ""; }

    char* m_text = nullptr; // owned, malloc
    int m_capacity = 0;
    int m_length = 0; // of the last text read; every byte after it is zero
};
