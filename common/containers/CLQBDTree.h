#pragma once

#include <cstdint>

// One node of a CLQBDTree; the objects a tree holds embed it. A node knows its parent and
// holds its children in a circular doubly linked ring reached through the newest child:
// m_next runs from newer to older siblings and wraps from the oldest to the newest;
// m_previous runs the other way. The links belong to the tree that holds the node.
struct CLQBDTreeNode
{
    CLQBDTreeNode* m_parent = nullptr;
    CLQBDTreeNode* m_newestChild = nullptr; // the ring's head; null without children
    CLQBDTreeNode* m_next = nullptr;        // the next older sibling (the newest after the oldest)
    CLQBDTreeNode* m_previous = nullptr;    // the next newer sibling (the oldest before the newest)
};

// A tree of nodes owned through one release callback: destroying the tree hands every node
// to the callback, children before their parent, without recursion, so a tree of any depth
// goes in constant stack. Not counted; one thread at a time.
class CLQBDTree
{
public:
    using ReleaseNode = void (*)(CLQBDTreeNode* node);

    // release: called once per node when the tree goes; null leaves the nodes to their owner.
    explicit CLQBDTree(ReleaseNode release) : m_release(release) {}
    ~CLQBDTree();
    CLQBDTree(const CLQBDTree&) = delete;
    CLQBDTree& operator=(const CLQBDTree&) = delete;

    CLQBDTreeNode* GetRoot() const { return m_root; }
    // The tree owns the root from now on; only a tree without a root takes one.
    [[nodiscard]] bool SetRoot(CLQBDTreeNode* root);
    // Puts the child, which must be unlinked, in front of the parent's children: it becomes
    // the newest. The tree owns it from now on.
    static void AddChild(CLQBDTreeNode* parent, CLQBDTreeNode* child);
    // The oldest child (the first added); null without children.
    static CLQBDTreeNode* GetOldestChild(const CLQBDTreeNode* parent);

private:
    // Unlinks the newest child of the node and answers it; null without children.
    static CLQBDTreeNode* TakeNewestChild(CLQBDTreeNode* parent);

    ReleaseNode m_release;
    CLQBDTreeNode* m_root = nullptr; // owned through m_release
};

// Walks the children of one node, oldest first (the order they were added), or newest first.
// Made over the node; the node's ring must not change while the walk goes on.
class CLQBDTreeIterator
{
public:
    enum class Order : uint8_t
    {
        OldestFirst,
        NewestFirst,
    };

    explicit CLQBDTreeIterator(const CLQBDTreeNode* parent, Order order = Order::OldestFirst);
    virtual ~CLQBDTreeIterator() = default;

    void First();
    void Next();
    bool IsEnd() const { return m_current == nullptr; }
    // Null at the end.
    CLQBDTreeNode* GetCurrent() const { return m_current; }

private:
    const CLQBDTreeNode* m_parent; // borrowed; may be null (an empty walk)
    Order m_order;
    CLQBDTreeNode* m_current = nullptr;
};
