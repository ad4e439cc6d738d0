#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"

// Rectangles gathered per key during a draw pass (the draggers' selection): the keys in
// ascending unsigned order, each with its rectangles in the order they were added.
class CSeatSelectionImpl
{
public:
    struct Node
    {
        uintptr_t key;
        std::vector<CGPRect> rects;
    };

    // False when memory runs out.
    bool Add(uintptr_t key, const CGPRect& rect);
    // The key's rectangles, null without any; valid until the next Add or Clear.
    const std::vector<CGPRect>* Find(uintptr_t key) const;
    void Clear() { m_nodes.clear(); }
    const std::vector<Node>& GetNodes() const { return m_nodes; }

private:
    std::vector<Node> m_nodes;
};
