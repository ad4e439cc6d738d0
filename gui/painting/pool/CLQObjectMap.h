#pragma once

#include <cstdint>
#include <memory>

#include "QXV/IQXVObject.h"
#include "common/containers/CLQBinaryArrayT.h"
#include "common/object/RefPtr.h"

// Pairs of counted objects (key, value), one pair per key, kept in the order of the keys'
// addresses so that a key is found by halving. The map holds a reference to each key and
// each value until RemoveAll or its destruction.
class CLQObjectMap
{
public:
    CLQObjectMap();
    ~CLQObjectMap();
    CLQObjectMap(const CLQObjectMap&) = delete;
    CLQObjectMap& operator=(const CLQObjectMap&) = delete;

    // A new pair with a reference to each (both borrowed); false for a null key, for a key
    // already present (its value stays) and when the array cannot grow.
    bool Add(IQXVObject* key, IQXVObject* value);
    // The key's value, with a reference for the caller when addReference is set, otherwise
    // borrowed while the pair stays; null when the key is absent.
    IQXVObject* Find(IQXVObject* key, bool addReference);
    // Releases every key and value and frees the pairs and the array.
    void RemoveAll();
    int32_t GetCount() const { return m_pairs ? m_pairs->GetCount() : 0; }

private:
    struct Pair
    {
        RefPtr<IQXVObject> key;
        RefPtr<IQXVObject> value;
    };

    using PairArray = CLQBinaryArrayT<Pair*>;

    static int ComparePairs(Pair* const* key, Pair* const* element);
    // Whether the key has a pair; its index, or where it would go, into *index.
    bool FindIndex(IQXVObject* key, int32_t* index) const;

    std::unique_ptr<PairArray> m_pairs; // each pair owned; made by the first Add
};
