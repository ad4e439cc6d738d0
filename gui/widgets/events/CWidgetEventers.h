#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// The event subscribers of one widget (or window root), asked in falling priority; see
// note [firing] in CWidgetEventers.cpp. Subscribers are not counted: whoever adds one
// removes it before deleting it. Not locked: the user-interface thread only.
class CWidgetEventers
{
public:
    // value: the owner's key (the widget's address for the registry's lists).
    explicit CWidgetEventers(uintptr_t value);
    ~CWidgetEventers();

    CWidgetEventers(const CWidgetEventers&) = delete;
    CWidgetEventers& operator=(const CWidgetEventers&) = delete;

    uintptr_t GetValue() const { return m_value; }
    // Value 0, every subscriber gone.
    void Clear();
    // A null eventer, or one already listed (which keeps its place and settings), is not
    // added; otherwise it goes after the last subscriber of equal or higher priority. False
    // when nothing was added.
    bool Add(IGPWidgetEventer* eventer, int8_t priority, bool always);
    // Adds every subscriber of the other list with its priority and always flag.
    void AddAll(const CWidgetEventers& other);
    // Answers whether a subscriber handled the event; result is passed to each subscriber.
    bool Fire(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result);
    bool Contains(uint64_t id) const;
    // The first subscriber that is the eventer (when given) or answers the identity goes.
    void Remove(IGPWidgetEventer* eventer, uint64_t id);
    void RemoveEventer(IGPWidgetEventer* eventer);
    void RemoveById(uint64_t id);
    // The first subscriber, null when none.
    IGPWidgetEventer* GetFirst() const;
    bool IsEmpty() const { return GetFirst() == nullptr; }

private:
    struct Node
    {
        int8_t priority;
        uint8_t always;
        IGPWidgetEventer* eventer; // not counted; null once removed during a fire
        Node* next;
    };

    Node* FindNode(IGPWidgetEventer* eventer, uint64_t id, bool byEventer) const;
    void Unlink(Node* node);
    // Frees the nodes removed while a fire ran.
    void Sweep();

    Node* m_head = nullptr; // owned, in falling priority
    uintptr_t m_value;
    int32_t m_firing = 0; // fires running on this list
    bool m_hasRemoved = false;
};
