#pragma once

#include <cstdint>

// A stack of (object, value) pairs, linked from the top down. The stack takes no
// references; the release callback, which may be null, is how RemoveAll and the
// destructor let go of the objects left in it.
class CCallbackStack
{
    struct Node;

public:
    using ReleaseCallback = void (*)(void* object, uintptr_t value);
    // A place in a walk from the top; null after the last node.
    using Position = const Node*;

    explicit CCallbackStack(ReleaseCallback release) : m_release(release) {}
    ~CCallbackStack();

    CCallbackStack(const CCallbackStack&) = delete;
    CCallbackStack& operator=(const CCallbackStack&) = delete;

    // False, with the stack unchanged, when the node cannot be made.
    [[nodiscard]] bool Push(void* object, uintptr_t value);
    // The top object and, when value is given, its value; null (value untouched) when empty.
    void* Peek(uintptr_t* value) const;
    // Starts a walk at the top: the top object and value; null (and a null position) when empty.
    void* GetFirst(Position* position, uintptr_t* value) const;
    // Moves the position one node down and answers that node's object and value; null,
    // and a null position, after the last node.
    void* GetNext(Position* position, uintptr_t* value) const;
    // Unlinks the top node without calling the callback and answers its object and value;
    // null (value untouched) when empty.
    void* Pop(uintptr_t* value);
    // Calls the callback on every node whose object is not null, from the top, and frees
    // every node.
    void RemoveAll();

private:
    static void* Read(Position node, uintptr_t* value);

    Node* m_top = nullptr; // owned chain of nodes
    ReleaseCallback m_release;
};
