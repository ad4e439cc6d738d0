/*
 * Keeps values in a chain of nodes that closes on a sentinel, and hands the nodes out as opaque
 * positions. Both add calls go through Insert, which takes a reference for the list. Remove and
 * RemoveAll give that reference back through ReleaseValue, while RemoveHead and RemoveTail pass it
 * to the caller through Unlink.
 */
#include "common/values/CLQValueList.h"

#include <new>

#include "BD/IBDValue.h"
#include "common/object/LQObjectId.h"
#include "common/values/CLQValueListIterator.h"

namespace {

CValueNodeList::Node* AsNode(BDPosition position)
{
    return reinterpret_cast<CValueNodeList::Node*>(position);
}

BDPosition AsPosition(CValueNodeList::Node* node)
{
    return reinterpret_cast<BDPosition>(node);
}

IBDValue* ValueOf(const CValueNodeList::Node* node)
{
    return static_cast<IBDValue*>(node->m_object);
}

void ReleaseValue(void* object, uintptr_t)
{
    if (object != nullptr)
        static_cast<IBDValue*>(object)->Release();
}

} // namespace

CLQValueList::CLQValueList() : CLQDataObjectImpl<IBDValueList>(1), m_nodes(ReleaseValue) {}

CLQValueList::~CLQValueList()
{
    RemoveAll();
}

const char* CLQValueList::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}

IQXVObjectIterator* CLQValueList::CreateIterator()
{
    return new (std::nothrow) CLQValueListIterator(this);
}

BDPosition CLQValueList::Insert(CValueNodeList::Node* after, IBDValue* value)
{
    CValueNodeList::Node* node = m_nodes.InsertAfter(after, value, 0);
    if (node == nullptr)
        return nullptr;
    // The reference is taken only once the node exists, so a failed insertion leaves the value's
    // count untouched. A null value is still linked and counted.
    if (value != nullptr)
        value->AddRef();
    ++m_elementCount;
    return AsPosition(node);
}

BDPosition CLQValueList::AddTail(IBDValue* value)
{
    return Insert(m_nodes.GetLast(), value);
}

BDPosition CLQValueList::AddHead(IBDValue* value)
{
    return Insert(nullptr, value);
}

bool CLQValueList::Remove(BDPosition position)
{
    if (!m_nodes.Remove(AsNode(position), CValueNodeList::Callback::Call))
        return false;
    --m_elementCount;
    return true;
}

IBDValue* CLQValueList::GetFirst()
{
    BDPosition position = nullptr;
    return GetNext(&position);
}

IBDValue* CLQValueList::GetNext(BDPosition* position)
{
    CValueNodeList::Node* sentinel = m_nodes.GetSentinel();
    if (position == nullptr || sentinel == nullptr)
        return nullptr;
    // A null position starts at the front. Past the last value the position becomes the sentinel,
    // so one more call starts over. A null answer may also be a null element, so it does not prove
    // the end.
    CValueNodeList::Node* node = *position == nullptr ? sentinel->m_next : AsNode(*position)->m_next;
    *position = AsPosition(node);
    return node == sentinel ? nullptr : ValueOf(node);
}

IBDValue* CLQValueList::Unlink(CValueNodeList::Node* node)
{
    // The value is read before its node goes; Skip keeps ReleaseValue from dropping the reference
    // the caller receives.
    IBDValue* value = ValueOf(node);
    (void)m_nodes.Remove(node, CValueNodeList::Callback::Skip);
    --m_elementCount;
    return value;
}

IBDValue* CLQValueList::RemoveHead()
{
    return m_nodes.IsEmpty() ? nullptr : Unlink(m_nodes.GetSentinel()->m_next);
}

IBDValue* CLQValueList::RemoveTail()
{
    return m_nodes.IsEmpty() ? nullptr : Unlink(m_nodes.GetLast());
}

void CLQValueList::RemoveAll()
{
    m_elementCount = 0;
    m_nodes.RemoveAll();
}
