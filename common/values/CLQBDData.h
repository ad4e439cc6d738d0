#pragma once

#include "BD/IBDData.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The byte block behind IBDData. Every change builds the new bytes before it frees the old
// ones, so the operations accept bytes that lie in the block itself. Its kind name is
// "IBDData", by which holders of any object recognise a byte block.
class CLQBDData final : public CLQRefCountImpl<CLQBDData, CLQObjectImpl<IBDData>>
{
public:
    // Count 1, owned by the creator. A copy of length bytes, or zeros when bytes is null; a
    // length <= 0 (or a failed allocation) makes an empty block.
    CLQBDData(const void* bytes, int length);

    bool IsKindOf(const char* kind) override;

    uint8_t* GetData() override { return m_bytes; }
    int GetSize() override { return m_length; }
    void WriteAt(int offset, const void* bytes, int length) override;
    void Assign(const void* bytes, int length) override;
    void Append(const void* bytes, int length) override;
    void RemoveRange(int position, int count) override;
    void RemoveTail(int count) override;
    void Clear() override;

private:
    friend CLQRefCountImpl;

    ~CLQBDData();

    CLQRefCount m_count;
    uint8_t* m_bytes = nullptr; // owned, malloc; null when empty
    int m_length = 0;
};
