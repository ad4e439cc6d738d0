#pragma once

#include <cstdint>

#include "common/containers/CSGPEntity.h"
#include "common/containers/LQListFlags.h"

class CSGPEntityIterator;

// An entity that owns a ring of child entities closed by a terminator: the terminator's
// next link is the first child and its previous link the last; an empty list is the
// terminator linked to itself. The list deletes its children and its terminator.
class CSGPEntityList : public CSGPEntity
{
public:
    // What PopTerminator does with the terminator it unlinks.
    enum class PoppedTerminator : uint8_t
    {
        HandBack,
        Delete,
    };

    // A null terminator gives a new CSGPEntityNull of the list-terminator kind.
    explicit CSGPEntityList(CSGPEntity* terminator = nullptr);
    // A new terminator and a clone of every child of the other list, in order; a child
    // that gives no clone is left out.
    CSGPEntityList(const CSGPEntityList& other);
    ~CSGPEntityList() override;

    // InsertAfter(last child, entity).
    void AddTail(CSGPEntity* entity) override;
    // Links the entity, or the whole ring it heads (the entity up to its previous link),
    // after the position.
    void InsertAfter(CSGPEntity* position, CSGPEntity* entity) override;
    // Unlinks the entity from its neighbours, leaving its own links as they were; never
    // the terminator.
    void Detach(CSGPEntity* entity) override;
    // Deletes every child.
    void RemoveAll() override;
    // see note [running children] in CSGPEntityList.cpp
    void RunChildren(uintptr_t value, CSGPEntityRunContext* context, uintptr_t a, uintptr_t b) override;
    bool IsTerminator(const CSGPEntity* entity) override { return entity == m_terminator; }
    // True for the last child: the entity before the terminator, never the terminator.
    bool IsLast(const CSGPEntity* entity) override;
    CSGPEntity* GetTerminator() override { return m_terminator; }
    // The last child; the terminator when the list is empty.
    CSGPEntity* GetTail() override { return m_terminator->m_previous; }
    // BroadcastValue on every child, first to last.
    void BroadcastValue(uintptr_t value) override;
    // BroadcastObject on every child, first to last; answers the last child's answer, or
    // the terminator for an empty list.
    CSGPEntity* BroadcastObject(void* object) override;

    // InsertAfter(position, entity), or AddTail(entity) without a position.
    virtual void Insert(CSGPEntity* entity, CSGPEntity* position);
    // Splices the chain first..last after the position; the chain must be out of any ring.
    virtual void InsertRangeAfter(CSGPEntity* position, CSGPEntity* first, CSGPEntity* last);
    // Moves every child of the other list, in order, after the position; the other list
    // is left empty.
    virtual void MoveAllAfter(CSGPEntity* position, CSGPEntityList* other);
    // Unlinks the chain first..last, which keeps its own outer links.
    virtual void DetachRange(CSGPEntity* first, CSGPEntity* last);
    // A new iterator over the children, owned by the caller; null when memory runs out.
    virtual CSGPEntityIterator* CreateIterator(ListDirection direction);
    // Called by RunChildren after each child's run.
    virtual void ListStep(uintptr_t, CSGPEntity*, CSGPEntityRunContext*, uintptr_t) {}

    // Unlinks and deletes the entity; nothing for the terminator.
    void Delete(CSGPEntity* entity);
    // Deletes first (the first child for null) to last (the last child for null) and
    // closes the ring; nothing on an empty list.
    void DeleteRange(CSGPEntity* first, CSGPEntity* last);
    // Links the entity just before the terminator and makes it the new terminator; the
    // old terminator becomes the first child.
    void PushTerminator(CSGPEntity* entity);
    // Unlinks the terminator and makes the first child the terminator. Answers the old
    // terminator when it is handed back, else null. An empty list changes nothing.
    CSGPEntity* PopTerminator(PoppedTerminator popped);

private:
    // Links the chain first..last between position and its next entity.
    static void Splice(CSGPEntity* position, CSGPEntity* first, CSGPEntity* last);
    // Closes the ring over the chain first..last, whose own outer links stay.
    static void Unchain(CSGPEntity* first, CSGPEntity* last);

    CSGPEntity* m_terminator; // owned
};
