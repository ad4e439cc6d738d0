#pragma once

#include <cstdint>

#include "BD/IBDValueList.h"
#include "common/containers/CValueNodeList.h"
#include "common/object/CLQDataObjectImpl.h"

// The value list behind IBDValueList: a node list whose elements each hold one reference to
// their value. Positions are its nodes. Type name "IBDValueList"; the object identifier is
// the data-object one (common/LQObjectId.h).
class CLQValueList final : public CLQDataObjectImpl<IBDValueList>
{
public:
    // Count 1, owned by the creator.
    CLQValueList();
    ~CLQValueList() override;

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    const char* GetTypeName() override { return "IBDValueList"; }
    // A new CLQValueListIterator on the first value; the list must outlive it.
    IQXVObjectIterator* CreateIterator() override;

    BDPosition AddTail(IBDValue* value) override;
    BDPosition AddHead(IBDValue* value) override;
    bool Remove(BDPosition position) override;
    int GetCount() override { return m_elementCount; }
    IBDValue* GetFirst() override;
    IBDValue* GetNext(BDPosition* position) override;
    IBDValue* RemoveHead() override;
    IBDValue* PopHead() override { return RemoveHead(); }
    IBDValue* RemoveTail() override;
    void RemoveAll() override;

    const CValueNodeList& GetNodes() const { return m_nodes; }

private:
    // Links the value after the node (null: at the front) with a reference of the list's own.
    BDPosition Insert(CValueNodeList::Node* after, IBDValue* value);
    // Unlinks the node without releasing its value, which passes to the caller.
    IBDValue* Unlink(CValueNodeList::Node* node);

    int32_t m_elementCount = 0;
    CValueNodeList m_nodes; // each node's object is an IBDValue* holding one reference, or null
};
