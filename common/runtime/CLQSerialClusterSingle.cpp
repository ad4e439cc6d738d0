/*
 * Swaps the serializer that lookups answer with, taking no reference.
 */
#include "common/runtime/CLQSerialClusterSingle.h"

void CLQSerialClusterSingle::Add(IBDSerializer* serializer)
{
    if (serializer != nullptr)
        m_serializer = serializer;
}
