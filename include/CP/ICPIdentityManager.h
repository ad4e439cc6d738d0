#pragma once

#include <cstdint>

class ICPIdentityTable;
class IQXVObject;

// Makes identity tables and keeps the scopes of one parser or form semantic: a bag of named
// tables, a bag of named framework objects (both compare names with their case) and the
// scope stack, whose top is the innermost scope. Not counted: deleted by Destroy. Names are
// copied. One thread at a time. The order of the operations is part of the contract between
// separately built libraries.
//
// FIXME: the node operations (NewVariable to NewStmtIf) come with the code-program
// execution and the script compilers that build programs from them.
class ICPIdentityManager
{
public:
    // A new table whose count starts at the given value (owned by the caller); null when
    // memory runs out.
    virtual ICPIdentityTable* NewIdentityTable(uint32_t initialCount) = 0;
    // A new table stored under the name (one reference, the bag's); borrowed, or null.
    virtual ICPIdentityTable* NewNamedTable(const char* name) = 0;
    // The stored table, borrowed; null when none.
    virtual ICPIdentityTable* GetNamedTable(const char* name) = 0;
    // The innermost scope, borrowed; null when the stack is empty.
    virtual ICPIdentityTable* GetScope() = 0;
    // The first identity of the name and kind (kCPFind...) from the innermost scope out,
    // borrowed; null when none.
    virtual IQXVObject* FindIdentity(const char* name, int32_t kind) = 0;
    // The table is held with a reference while it is on the stack.
    virtual void PushScope(ICPIdentityTable* table) = 0;
    // Nothing on an empty stack.
    virtual void PopScope() = 0;
    // Binds the object (a reference is taken, the previous object released).
    virtual void SetObject(const char* name, IQXVObject* object) = 0;
    // Borrowed; null when none.
    virtual IQXVObject* GetObject(const char* name) = 0;
    virtual void RemoveObject(const char* name) = 0;
    // Empties the named-table bag.
    virtual void RemoveAllTables() = 0;
    // Deletes the manager: the scope stack and both bags are released.
    virtual void Destroy() = 0;

protected:
    virtual ~ICPIdentityManager() = default;
};
