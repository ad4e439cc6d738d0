#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/registries/CLQParserFactoryBase.h"

class ICOByteStream;
class IPAParser;

// The vector and document registries: their family interface (AddParser, FindParser, then
// the stream, Base64 and memory loads) over the shared registry. Result is the family's
// object type, which its readers' Parse answers as its object part. Counted, one
// reference for the creator.
template <typename Interface, typename Result>
class CLQLoadingRegistry
    : public CLQRefCountImpl<CLQLoadingRegistry<Interface, Result>, CLQObjectImpl<Interface>>,
      public CLQParserFactoryBase
{
    friend CLQRefCountImpl<CLQLoadingRegistry, CLQObjectImpl<Interface>>;

public:
    CLQLoadingRegistry() = default;
    virtual ~CLQLoadingRegistry() = default;

    void AddParser(IPAParser* reader, const char* name) override
    {
        CLQParserFactoryBase::AddParser(reader, name);
    }
    IPAParser* FindParser(ICOByteStream* stream, int* fresh) override
    {
        return CLQParserFactoryBase::FindParser(stream, fresh);
    }
    Result* LoadStream(ICOByteStream* stream) override
    {
        return static_cast<Result*>(CLQParserFactoryBase::LoadStream(stream, 0, 0, 0));
    }
    Result* LoadBase64(const char* text) override
    {
        return static_cast<Result*>(CLQParserFactoryBase::LoadBase64(text, 0, 0, 0));
    }
    Result* LoadMemory(const void* bytes, int64_t length) override
    {
        return static_cast<Result*>(CLQParserFactoryBase::LoadMemory(bytes, length, 0, 0, 0));
    }

private:
    CLQRefCount m_count{1};
};
