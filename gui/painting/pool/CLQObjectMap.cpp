#include "gui/painting/pool/CLQObjectMap.h"

#include <new>

CLQObjectMap::CLQObjectMap() = default;

CLQObjectMap::~CLQObjectMap()
{
    RemoveAll();
}

int CLQObjectMap::ComparePairs(Pair* const* key, Pair* const* element)
{
    const auto a = reinterpret_cast<uintptr_t>((*key)->key.Get());
    const auto b = reinterpret_cast<uintptr_t>((*element)->key.Get());
    return (a > b) - (a < b);
}

// The probe borrows the key without a reference: a key may be looked up from inside its
// own destruction, when a reference taken and given back would destroy it again.
bool CLQObjectMap::FindIndex(IQXVObject* key, int32_t* index) const
{
    *index = 0;
    if (!m_pairs)
        return false;
    Pair probe;
    probe.key = RefPtr<IQXVObject>::Adopt(key);
    Pair* probePointer = &probe;
    const bool found = m_pairs->FindSorted(&probePointer, index);
    (void)probe.key.Leak();
    return found;
}

bool CLQObjectMap::Add(IQXVObject* key, IQXVObject* value)
{
    int32_t index = 0;
    if (key == nullptr || FindIndex(key, &index))
        return false;
    if (!m_pairs) {
        m_pairs.reset(new (std::nothrow) PairArray(&ComparePairs));
        if (!m_pairs)
            return false;
    }
    Pair* pair = new (std::nothrow) Pair{key, value};
    if (pair == nullptr)
        return false;
    if (m_pairs->InsertAt(index, pair) < 0) {
        delete pair;
        return false;
    }
    return true;
}

IQXVObject* CLQObjectMap::Find(IQXVObject* key, bool addReference)
{
    int32_t index = 0;
    if (key == nullptr || !FindIndex(key, &index))
        return nullptr;
    const RefPtr<IQXVObject>& value = m_pairs->GetAt(index)->value;
    return addReference ? RefPtr<IQXVObject>(value).Leak() : value.Get();
}

// The array leaves the map before any pair is released: a release may reach back into
// the map, which then finds it empty.
void CLQObjectMap::RemoveAll()
{
    std::unique_ptr<PairArray> pairs = std::move(m_pairs);
    if (!pairs)
        return;
    for (int32_t i = 0; i < pairs->GetCount(); ++i)
        delete pairs->GetAt(i);
}
