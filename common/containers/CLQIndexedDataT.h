#pragma once

#include <cstdint>

#include "common/containers/CLQBinaryArrayT.h"
#include "common/containers/CVarArray.h"

// Hands out small indices for values so that many small objects can each keep a value
// (a colour) in one or two bytes. With capacity C:
//
//   index 0          the owner's default
//   1 .. C - 2       the direct table: the first C - 2 distinct values, kept for good
//   C - 1            the extension: the value stored under the caller's (owner key, key byte)
//
// Values after the first C - 2 distinct ones are found again only through the owner key
// and key byte they were stored under.
template <typename T> class CLQIndexedDataT
{
public:
    static constexpr uint16_t kMinCapacity = 3;

    // A capacity below 3 is raised to 3.
    explicit CLQIndexedDataT(uint16_t capacity);
    virtual ~CLQIndexedDataT();

    CLQIndexedDataT(const CLQIndexedDataT&) = delete;
    CLQIndexedDataT& operator=(const CLQIndexedDataT&) = delete;

    // The index of the value: its direct index when it has or can get one, else C - 1
    // with the value stored under (ownerKey, keyByte), replacing what was there. 0 for a
    // null value or when the direct table cannot grow; C - 1 without storing anything
    // when the extension cannot grow.
    [[nodiscard]] uint16_t GetIndex(const T* value, uintptr_t ownerKey, uint8_t keyByte);
    // The value behind the index; the default (T{} for null) for index 0, for a direct
    // index not handed out yet and for an extension entry that does not exist.
    T GetValue(uint16_t index, const T* defaultValue, uintptr_t ownerKey, uint8_t keyByte) const;

    // Forgets the extension entry of (ownerKey, keyByte) when the index is the reserved one
    // (C - 1); any other index does nothing.
    void ReleaseIndex(uint16_t index, uintptr_t ownerKey, uint8_t keyByte);

    // Drops every extension entry stored under the owner key (the owner is going away) and
    // answers how many went; the direct table keeps its values for good.
    int32_t RemoveOwner(uintptr_t ownerKey);

    // Forgets every value, direct and extension: the next values get indices from 1 again.
    void Clear();

    uint16_t GetCapacity() const { return m_capacity; }

private:
    struct ExtensionNode
    {
        uintptr_t m_ownerKey; // in practice the address of the owning object
        uint8_t m_keyByte;    // which of the owner's values
        T m_value;
    };

    static int CompareNodes(ExtensionNode* const* key, ExtensionNode* const* element);
    ExtensionNode* FindExtension(uintptr_t ownerKey, uint8_t keyByte) const;
    [[nodiscard]] uint16_t StoreExtension(const T& value, uintptr_t ownerKey, uint8_t keyByte);

    uint16_t m_capacity;
    CVarArray m_direct;                          // entry i is served as index i + 1; only ever appended
    CLQBinaryArrayT<ExtensionNode*> m_extension; // owned nodes, sorted by owner key, then key byte
};

using CLQIndexedData32 = CLQIndexedDataT<int32_t>;
