#include "resource/registries/CLQParserFactoryBase.h"

#include <cstdlib>
#include <cstring>

#include "CO/ICOByteStream.h"
#include "PA/IPAParser.h"
#include "common/object/MakeRef.h"
#include "resource/module/Base64Decode.h"
#include "resource/streams/CLQByteStream.h"

// note [reader search]
// 1. Each reader in registration order probes the stream; the first that answers true
//    wins, as the fresh instance it handed back when it made one.
// 2. When none answered true but one handed back a fresh instance anyway, that instance is
//    the answer.
// 3. Otherwise the stream's name (a file's extension, a memory stream's name) is looked up
//    in the name map and that reader is asked to accept the stream by name; a fresh
//    instance it hands back is preferred.
// Every fresh instance that does not become the answer is released at once, so probing
// never leaks a reader.

CLQParserFactoryBase::CLQParserFactoryBase() : m_names(MakeRef<CLQBDPropBag>(CaseFold::On)) {}

CLQParserFactoryBase::~CLQParserFactoryBase()
{
    for (int32_t position = 0; position < m_readers.m_count; ++position) {
        if (IPAParser* reader = ReaderAt(position))
            reader->Release();
    }
}

IQXVObject* CLQParserFactoryBase::NoResult()
{
    return nullptr;
}

IPAParser* CLQParserFactoryBase::ReaderAt(int32_t position) const
{
    return VarArrayGetPointer<IPAParser>(&m_readers, position);
}

void CLQParserFactoryBase::AddParser(IPAParser* reader, const char* name)
{
    if (reader == nullptr)
        return;
    if (VarArrayAddPointer(&m_readers, reader) < 0)
        return;
    reader->AddRef();
    AddName(name, reader);
}

void CLQParserFactoryBase::AddName(const char* name, IPAParser* reader)
{
    if (name != nullptr && *name != '\0' && reader != nullptr && m_names)
        m_names->SetObject(name, reader);
}

namespace {

// Keeps the first fresh instance offered and releases any other.
void KeepFirstFresh(IPAParser*& kept, IPAParser* offered)
{
    if (offered == nullptr)
        return;
    if (kept == nullptr)
        kept = offered;
    else
        offered->Release();
}

// A fresh instance goes to a caller that can release it; one that cannot gets the fallback.
IPAParser* HandOutFresh(IPAParser* instance, IPAParser* fallback, int* fresh)
{
    if (fresh != nullptr) {
        *fresh = 1;
        return instance;
    }
    instance->Release();
    return fallback;
}

} // namespace

IPAParser* CLQParserFactoryBase::FindParser(ICOByteStream* stream, int* fresh)
{
    if (fresh != nullptr)
        *fresh = 0;
    IPAParser* spare = nullptr; // the first fresh instance offered by a reader that declined
    for (int32_t position = 0; position < m_readers.m_count; ++position) {
        IPAParser* reader = ReaderAt(position);
        IPAParser* offered = nullptr;
        if (!reader->Probe(stream, &offered)) {
            KeepFirstFresh(spare, offered);
            continue;
        }
        if (spare != nullptr)
            spare->Release();
        return offered != nullptr ? HandOutFresh(offered, reader, fresh) : reader;
    }
    if (spare != nullptr)
        return HandOutFresh(spare, nullptr, fresh);
    return FindByName(stream, fresh);
}

IPAParser* CLQParserFactoryBase::FindByName(ICOByteStream* stream, int* fresh)
{
    const char* name = stream != nullptr ? stream->GetExtension() : nullptr;
    if (name == nullptr || *name == '\0' || !m_names)
        return nullptr;
    auto* named = static_cast<IPAParser*>(m_names->GetObject(name));
    if (named == nullptr)
        return nullptr;
    IPAParser* offered = nullptr;
    if (!named->AcceptName(stream, &offered)) {
        if (offered != nullptr)
            offered->Release();
        return nullptr;
    }
    return offered != nullptr ? HandOutFresh(offered, named, fresh) : named;
}

IQXVObject* CLQParserFactoryBase::LoadStream(ICOByteStream* stream, uintptr_t value1, uintptr_t value2,
                                             uintptr_t value3)
{
    if (stream == nullptr || !stream->IsOpen())
        return NoResult();
    int fresh = 0;
    IPAParser* reader = FindParser(stream, &fresh);
    if (reader == nullptr)
        return NoResult();
    IQXVObject* result = reader->Parse(stream, value1, value2, value3);
    if (fresh != 0)
        reader->Release();
    return result != nullptr ? result : NoResult();
}

IQXVObject* CLQParserFactoryBase::LoadMemory(const void* bytes, int64_t length, uintptr_t value1,
                                             uintptr_t value2, uintptr_t value3)
{
    if (bytes == nullptr || length < 0)
        return nullptr;
    // Counted, not on the stack: a reader that keeps the stream takes a reference of its own.
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(bytes, length, nullptr);
    if (!stream)
        return nullptr;
    return LoadStream(stream.Get(), value1, value2, value3);
}

IQXVObject* CLQParserFactoryBase::LoadBase64(const char* text, uintptr_t value1, uintptr_t value2,
                                             uintptr_t value3)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    auto* decoded = static_cast<unsigned char*>(std::malloc(length + 1));
    if (decoded == nullptr)
        return nullptr;
    const int count = Base64Decode(text, decoded, '/');
    IQXVObject* result = LoadMemory(decoded, count, value1, value2, value3);
    std::free(decoded);
    return result;
}
