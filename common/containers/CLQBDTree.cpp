#include "common/containers/CLQBDTree.h"

// note [freeing a tree without recursion]
// The walk descends into the newest child, unlinking it from its parent's ring as it goes,
// until it reaches a node without children; that node is released and the walk climbs back
// to its parent through the parent link, which unlinking left intact. Every node is entered
// once per child it had plus once, so the free is linear in the nodes and needs no stack.

CLQBDTree::~CLQBDTree()
{
    CLQBDTreeNode* current = m_root;
    m_root = nullptr;
    while (current != nullptr) {
        if (CLQBDTreeNode* child = TakeNewestChild(current)) {
            current = child;
            continue;
        }
        CLQBDTreeNode* const parent = current->m_parent;
        if (m_release != nullptr)
            m_release(current);
        current = parent;
    }
}

bool CLQBDTree::SetRoot(CLQBDTreeNode* root)
{
    if (m_root != nullptr || root == nullptr)
        return false;
    m_root = root;
    root->m_parent = nullptr;
    return true;
}

void CLQBDTree::AddChild(CLQBDTreeNode* parent, CLQBDTreeNode* child)
{
    if (parent == nullptr || child == nullptr)
        return;
    child->m_parent = parent;
    CLQBDTreeNode* const head = parent->m_newestChild;
    if (head == nullptr) {
        child->m_next = child;
        child->m_previous = child;
    } else {
        CLQBDTreeNode* const oldest = head->m_previous;
        child->m_next = head;
        child->m_previous = oldest;
        head->m_previous = child;
        oldest->m_next = child;
    }
    parent->m_newestChild = child;
}

// The ring closes from the oldest back to the newest, so the oldest is one step back.
CLQBDTreeNode* CLQBDTree::GetOldestChild(const CLQBDTreeNode* parent)
{
    if (parent == nullptr || parent->m_newestChild == nullptr)
        return nullptr;
    return parent->m_newestChild->m_previous;
}

CLQBDTreeNode* CLQBDTree::TakeNewestChild(CLQBDTreeNode* parent)
{
    CLQBDTreeNode* const child = parent->m_newestChild;
    if (child == nullptr)
        return nullptr;
    if (child->m_next == child) {
        parent->m_newestChild = nullptr;
    } else {
        child->m_next->m_previous = child->m_previous;
        child->m_previous->m_next = child->m_next;
        parent->m_newestChild = child->m_next;
    }
    child->m_next = nullptr;
    child->m_previous = nullptr;
    return child;
}

CLQBDTreeIterator::CLQBDTreeIterator(const CLQBDTreeNode* parent, Order order)
    : m_parent(parent), m_order(order)
{
    First();
}

void CLQBDTreeIterator::First()
{
    if (m_parent == nullptr)
        m_current = nullptr;
    else
        m_current =
            m_order == Order::NewestFirst ? m_parent->m_newestChild : CLQBDTree::GetOldestChild(m_parent);
}

void CLQBDTreeIterator::Next()
{
    if (m_current == nullptr)
        return;
    CLQBDTreeNode* const next = m_order == Order::NewestFirst ? m_current->m_next : m_current->m_previous;
    const CLQBDTreeNode* const first =
        m_order == Order::NewestFirst ? m_parent->m_newestChild : CLQBDTree::GetOldestChild(m_parent);
    m_current = next == first ? nullptr : next;
}
