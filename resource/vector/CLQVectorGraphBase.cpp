/*
 * Wraps each reader's header test in the shared probe steps: check the arguments and size, rewind,
 * test, then hand out or rewind again.
 */
#include "resource/vector/CLQVectorGraphBase.h"

#include "CO/ICOByteStream.h"

bool CLQVectorGraphBase::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    if (fresh == nullptr || stream == nullptr)
        return false;
    *fresh = nullptr;
    int64_t size = stream->GetSize();
    if (size <= MinimumSize())
        return false;
    stream->Seek(0);
    if (HandOut(ProbeHeader(stream, size), fresh))
        return true;
    stream->Seek(0);
    return false;
}

bool CLQVectorGraphBase::HandOut(CLQVectorGraphBase* instance, IPAParser** fresh)
{
    if (instance == nullptr)
        return false;
    // The instance arrives with count 0, so this is the caller's reference.
    instance->AddRef();
    *fresh = instance;
    return true;
}
