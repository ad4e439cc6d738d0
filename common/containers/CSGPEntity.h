#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"

class CLQString;
class CSGPEntity;

// The record a list hands to its children through RunChildren. The text engine keeps
// further fields in it; a list copies the whole record and passes them through.
struct CSGPEntityRunContext
{
    uint8_t m_stop = 0;   // set by a child to end the list's steps
    uint16_t m_field = 0; // cleared before each child runs
    int16_t m_first = 0;  // with m_second, handed to the list's AfterChildRun
    int16_t m_second = 0;
    CSGPEntity* m_owner = nullptr; // the list running the child; not owned
};

// A node of an intrusive circular doubly linked list and the base of every element of
// the text engine. An entity in no list links to itself. It is counted in form only:
// AddRef and Release do nothing, and the list that holds it deletes it.
//
// The virtual operations keep their order: lists answer the list operations, the
// terminator the owner and kind operations, and text elements the rest; the defaults
// here are the answers of a bare entity.
class CSGPEntity : public CLQObjectImpl<IQXVObject>
{
public:
    CSGPEntity() : m_previous(this), m_next(this) {}
    // A copy (the start of a clone) is a new entity in no list.
    CSGPEntity(const CSGPEntity&) : CSGPEntity() {}
    CSGPEntity& operator=(const CSGPEntity&) = delete;

    void AddRef() override {}
    int Release() override { return 1; }
    bool IsTypeOf(int type) override { return type == GetKind(); }

    // Clears the links; the neighbours are not touched.
    virtual ~CSGPEntity();
    virtual int32_t GetKind() { return 0; }
    virtual bool IsKind(int32_t) { return false; }
    virtual int32_t GetCharCode() { return 0; }
    virtual int64_t GetValue() { return 0; }
    virtual int64_t GetValue2() { return 0; }
    // Initialisation by the element factory.
    virtual void SetValues(int64_t, int64_t) {}
    // Appends the element's plain-text form.
    virtual void AppendText(CLQString&) {}
    virtual void AddTail(CSGPEntity*) {}
    virtual void InsertAfter(CSGPEntity*, CSGPEntity*) {}
    virtual void Detach(CSGPEntity*) {}
    virtual void RemoveAll() {}
    // Links the entity to itself; its former neighbours are not touched.
    virtual void Unlink();
    virtual void RunChildren(uintptr_t, CSGPEntityRunContext*, uintptr_t, uintptr_t) {}
    virtual int32_t GetWidth() { return 0; }
    virtual int32_t GetHeight() { return 0; }
    virtual int32_t GetExtent() { return GetWidth(); }
    virtual void SetWidth(int32_t) {}
    // Called on a list after each child's RunChildren with the record's two values.
    virtual void AfterChildRun(int16_t, int16_t) {}
    virtual void SetExtraWidth(int32_t) {}
    virtual bool IsTerminator(const CSGPEntity*) { return false; }
    virtual bool IsLast(const CSGPEntity*) { return false; }
    virtual CSGPEntity* GetTerminator() { return nullptr; }
    virtual CSGPEntity* GetTail() { return nullptr; }
    virtual CSGPEntity* GetOwner() { return this; }
    virtual void SetOwner(CSGPEntity*) {}
    virtual void BroadcastValue(uintptr_t) {}
    virtual CSGPEntity* BroadcastObject(void*) { return nullptr; }
    virtual void SetOrigin(int32_t, int32_t) {}
    virtual void AdvanceRight(int32_t&) {}
    virtual void AdvanceLeft(int32_t&) {}

    CSGPEntity* GetPrevious() const { return m_previous; }
    CSGPEntity* GetNext() const { return m_next; }

private:
    friend class CSGPEntityList;

    CSGPEntity* m_previous;
    CSGPEntity* m_next;
};
