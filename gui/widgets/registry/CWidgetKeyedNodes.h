#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "common/containers/CLQBinaryArrayT.h"

// The registry's keyed parts: owned nodes in an array kept sorted by the key's address
// (compared as unsigned), searched by halving; inserting and removing shift the tail.
// One node per key. A node is taken out of the array before it is destroyed, so a node
// whose destruction calls back into the part finds the array consistent.
template <typename Node> class CWidgetKeyedNodes
{
public:
    CWidgetKeyedNodes() = default;
    ~CWidgetKeyedNodes() { Clear(); }

    CWidgetKeyedNodes(const CWidgetKeyedNodes&) = delete;
    CWidgetKeyedNodes& operator=(const CWidgetKeyedNodes&) = delete;

    // The key's index in the array, -1 when it has no node.
    int32_t IndexOf(const void* key) const
    {
        int32_t index = 0;
        return Search(key, &index) ? index : -1;
    }
    Node* Find(const void* key) const
    {
        int32_t index = 0;
        return Search(key, &index) ? m_entries.GetAt(index).node : nullptr;
    }
    // Stores the node under the key; answers the node stored there (the given one, or the
    // one already there, in which case the given one is destroyed), null when the array
    // cannot grow.
    Node* Insert(const void* key, std::unique_ptr<Node> node)
    {
        int32_t index = 0;
        if (Search(key, &index))
            return m_entries.GetAt(index).node;
        if (m_entries.InsertAt(index, Entry{key, node.get()}) < 0)
            return nullptr;
        return node.release();
    }
    // The key's node, made from the arguments when missing; null when memory runs out.
    template <typename... Args> Node* FindOrInsert(const void* key, Args&&... args)
    {
        if (Node* node = Find(key))
            return node;
        auto made = std::unique_ptr<Node>(new (std::nothrow) Node(std::forward<Args>(args)...));
        return made != nullptr ? Insert(key, std::move(made)) : nullptr;
    }
    // Takes the key's node out; null when there is none.
    std::unique_ptr<Node> Take(const void* key)
    {
        int32_t index = 0;
        if (!Search(key, &index))
            return nullptr;
        return TakeAt(index);
    }
    std::unique_ptr<Node> TakeAt(int32_t index)
    {
        std::unique_ptr<Node> node(m_entries.GetAt(index).node);
        m_entries.RemoveAt(index);
        return node;
    }
    // Destroys every node, last first.
    void Clear()
    {
        while (m_entries.GetCount() > 0)
            TakeAt(m_entries.GetCount() - 1).reset();
    }

    int32_t GetCount() const { return m_entries.GetCount(); }
    const void* GetKeyAt(int32_t index) const { return m_entries.GetAt(index).key; }
    Node* GetAt(int32_t index) const { return m_entries.GetAt(index).node; }

private:
    struct Entry
    {
        const void* key;
        Node* node; // owned
    };

    static int CompareEntries(const Entry* key, const Entry* element)
    {
        const auto a = reinterpret_cast<uintptr_t>(key->key);
        const auto b = reinterpret_cast<uintptr_t>(element->key);
        return (a > b) - (a < b);
    }

    bool Search(const void* key, int32_t* index) const
    {
        *index = 0;
        // Most parts are empty for most keys asked (every seat of an arrangement asks
        // for its alert widget and emergers).
        if (m_entries.GetCount() == 0)
            return false;
        const Entry probe{key, nullptr};
        return m_entries.FindSorted(&probe, index);
    }

    CLQBinaryArrayT<Entry> m_entries{CompareEntries};
};
