#pragma once

#include <cstdint>

#include "common/containers/CVarArray.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"

class ICOByteStream;
class IPAParser;
class IQXVObject;

// What every reader registry shares: the readers in registration order (one reference
// each) and a name map (names compared without regard to case, one reference per name).
// A registry class puts its family interface in front and forwards to these operations.
// See note [reader search] in the .cpp. The user-interface thread only.
class CLQParserFactoryBase
{
public:
    CLQParserFactoryBase();
    // Releases every reader and the name map.
    virtual ~CLQParserFactoryBase();
    CLQParserFactoryBase(const CLQParserFactoryBase&) = delete;
    CLQParserFactoryBase& operator=(const CLQParserFactoryBase&) = delete;

    // What a load answers when nothing was decoded: null here; registries whose family
    // promises an empty object make one (with one reference for the caller).
    virtual IQXVObject* NoResult();

    // Registers the reader (borrowed; a reference is taken) after the others and maps a
    // non-empty name to it. A null reader changes nothing.
    void AddParser(IPAParser* reader, const char* name);
    // Maps a non-empty name to the reader without registering it for probing.
    void AddName(const char* name, IPAParser* reader);
    // The reader for the stream, or null; *fresh (may be null) is 1 when the answer is a
    // fresh instance with a reference the caller releases.
    IPAParser* FindParser(ICOByteStream* stream, int* fresh);
    // A copy of the bytes in a nameless memory stream, loaded as LoadStream; null for null
    // bytes or a negative length.
    IQXVObject* LoadMemory(const void* bytes, int64_t length, uintptr_t value1, uintptr_t value2,
                           uintptr_t value3);
    // The found reader's parse of the stream (borrowed); NoResult for a null or closed
    // stream, when no reader is found, or when the reader answers nothing.
    IQXVObject* LoadStream(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3);
    // Base64 text with '/' as the 64th character, decoded and loaded as LoadMemory; null for
    // a null text.
    IQXVObject* LoadBase64(const char* text, uintptr_t value1, uintptr_t value2, uintptr_t value3);

    int GetReaderCount() const { return m_readers.m_count; }

private:
    IPAParser* FindByName(ICOByteStream* stream, int* fresh);
    IPAParser* ReaderAt(int32_t position) const;

    CVarArray m_readers{CVarArray::Width::Pointer}; // IPAParser*, one reference each
    RefPtr<CLQBDPropBag> m_names;                   // name -> reader; null when memory ran out
};
