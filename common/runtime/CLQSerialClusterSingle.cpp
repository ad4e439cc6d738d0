#include "common/runtime/CLQSerialClusterSingle.h"

int CLQSerialClusterSingle::Release()
{
    const int remaining = m_count.Release();
    if (remaining == 0)
        delete this;
    return remaining;
}

void CLQSerialClusterSingle::Add(IBDSerializer* serializer)
{
    if (serializer != nullptr)
        m_serializer = serializer;
}
