/*
 * Forwards each cluster call to the wrapped cluster and answers null or false, or does nothing,
 * when there is none. A read uses From to tell whether it is already inside a tree, and so shares
 * the depth and memory state kept in the nesting.
 */
#include "common/runtime/CLQSerialNesting.h"

#include "common/text/LQText.h"

namespace {

constexpr char kKind[] = "CLQSerialNesting";

} // namespace

CLQSerialNesting* CLQSerialNesting::From(IBDSerialCluster* cluster)
{
    // The kind name must match before the cast, since static_cast checks nothing at run time; a
    // null cluster gives null.
    return cluster != nullptr && cluster->IsKindOf(kKind) ? static_cast<CLQSerialNesting*>(cluster) : nullptr;
}

bool CLQSerialNesting::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, kKind);
}

IQXVObject* CLQSerialNesting::Read(ICOByteStream* stream)
{
    return m_cluster != nullptr ? m_cluster->Read(stream) : nullptr;
}

void CLQSerialNesting::ReadInto(IQXVObject* object, ICOByteStream* stream, intptr_t value1, intptr_t value2,
                                intptr_t value3, intptr_t value4, intptr_t value5, const char* subName)
{
    // Without a cluster the object stays as it was, and the caller gets no sign of it.
    if (m_cluster != nullptr)
        m_cluster->ReadInto(object, stream, value1, value2, value3, value4, value5, subName);
}

bool CLQSerialNesting::Write(IQXVObject* object, ICOByteStream* stream, const char* subName)
{
    return m_cluster != nullptr && m_cluster->Write(object, stream, subName);
}

void CLQSerialNesting::Add(IBDSerializer* serializer)
{
    if (m_cluster != nullptr)
        m_cluster->Add(serializer);
}

IBDSerializer* CLQSerialNesting::FindFor(IQXVObject* object, const char* subName)
{
    return m_cluster != nullptr ? m_cluster->FindFor(object, subName) : nullptr;
}

IBDSerializer* CLQSerialNesting::Find(const char* typeId, const char* subName)
{
    return m_cluster != nullptr ? m_cluster->Find(typeId, subName) : nullptr;
}
