#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"

// A stack of object references, linked from the top down. Nodes pushed with a key byte
// and a value can be taken out by key. Stored pointers of 64 or less are plain numbers
// and never counted; every other non-null object holds one reference per node.
class CObjectStack
{
public:
    // What Pop and RemoveByKey hand to the caller.
    enum class Take : uint8_t
    {
        Nothing,   // the node's reference is released and null is answered
        Reference, // the object is answered with a reference for the caller
    };

    CObjectStack() = default;
    ~CObjectStack();

    CObjectStack(const CObjectStack&) = delete;
    CObjectStack& operator=(const CObjectStack&) = delete;

    // False, with the stack unchanged, when the node cannot be made.
    [[nodiscard]] bool Push(IQXVObjectRef* object);
    [[nodiscard]] bool PushKeyed(uint8_t key, IQXVObjectRef* object, uintptr_t value);
    // The top object; null when the stack is empty.
    IQXVObjectRef* Peek() const;
    // The top object and, when value is given and the stack is not empty, the top node's
    // value (0 for a node pushed without a key).
    IQXVObjectRef* PeekWithValue(uintptr_t* value) const;
    bool IsEmpty() const { return m_top == nullptr; }
    // Unlinks the top node; null for an empty stack.
    IQXVObjectRef* Pop(Take take);
    // The same for the first node from the top pushed with the key; null, with nothing
    // changed, when no node has it.
    IQXVObjectRef* RemoveByKey(uint8_t key, Take take);
    void RemoveAll();

private:
    struct Node;

    [[nodiscard]] bool PushNode(IQXVObjectRef* object, bool keyed, uint8_t key, uintptr_t value);
    static IQXVObjectRef* FreeNode(Node* node, Take take);

    Node* m_top = nullptr; // owned chain of nodes
};
