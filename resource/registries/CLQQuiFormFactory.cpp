#include "resource/registries/CLQQuiFormFactory.h"

#include "common/runtime/CLQDebugChannel.h"

QXV_DEBUG_CHANNEL("resource")

CLQQuiFormFactory::CLQQuiFormFactory()
{
    QXV_FIXME("no form readers yet: the six form readers register here when built");
}

void CLQQuiFormFactory::AddParser(IPAParser* reader, const char* name)
{
    CLQParserFactoryBase::AddParser(reader, name);
}

IPAParser* CLQQuiFormFactory::FindParser(ICOByteStream* stream, int* fresh)
{
    return CLQParserFactoryBase::FindParser(stream, fresh);
}

// What a form reader answers is nothing; the built controls are in the window.
bool CLQQuiFormFactory::LoadMemory(const void* bytes, int64_t length, IGPWindow* window, int flag)
{
    IQXVObject* result = CLQParserFactoryBase::LoadMemory(bytes, length, reinterpret_cast<uintptr_t>(window),
                                                          static_cast<uintptr_t>(flag), 0);
    if (result != nullptr)
        result->Release();
    return true;
}

bool CLQQuiFormFactory::LoadStream(ICOByteStream* stream, IGPWindow* window, int flag)
{
    IQXVObject* result = CLQParserFactoryBase::LoadStream(stream, reinterpret_cast<uintptr_t>(window),
                                                          static_cast<uintptr_t>(flag), 0);
    if (result != nullptr)
        result->Release();
    return true;
}

// The script form readers keep no tables yet.
void FreeFormProgramTables() {}
