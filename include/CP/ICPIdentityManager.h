#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

class CLQObjectList;
class ICPAssignVar;
class ICPExpression;
class ICPIdentityTable;
class ICPObjectCall;
class ICPParamList;
class ICPStatement;
class ICPVariable;
class IQXVObject;

// Makes identity tables and keeps the scopes of one parser or form semantic: a bag of named
// tables, a bag of named framework objects (both compare names with their case) and the
// scope stack, whose top is the innermost scope. Not counted: deleted by Destroy. Names are
// copied. One thread at a time. The order of the operations is part of the contract between
// separately built libraries.
//
// The node operations answer a new node with one reference owned by the caller, or null when
// memory runs out. A node takes over the lists handed to it (deleted with the node; may be
// null) and the references of the nodes and values handed to it, except where a reference is
// said to be taken; on null the handed objects are freed.
class ICPIdentityManager
{
public:
    // names (its reference taken over) and the initialiser (may be null).
    virtual ICPVariable* NewVariable(IBDStringArray* names, ICPExpression* initialiser) = 0;
    // chain: ICPObjectCall links; target: the last link.
    virtual ICPAssignVar* NewAssignVar(CLQObjectList* chain, ICPObjectCall* target) = 0;
    virtual ICPParamList* NewParamList() = 0;
    // The name is copied.
    virtual ICPObjectCall* NewVarCall(const char* name) = 0;
    // arguments: ICPExpression nodes; the name is copied.
    virtual ICPObjectCall* NewFuncCall(const char* name, CLQObjectList* arguments) = 0;
    virtual ICPExpression* NewExpressionCall(CLQObjectList* chain, ICPObjectCall* last) = 0;
    virtual ICPExpression* NewExpressionTwo(ICPExpression* left, int32_t code, ICPExpression* right) = 0;
    virtual ICPExpression* NewExpressionOne(int32_t code, ICPExpression* operand) = 0;
    // A reference is taken on the value (borrowed).
    virtual ICPExpression* NewExpressionValue(IBDValue* value) = 0;
    // variables: ICPVariable nodes.
    virtual ICPStatement* NewStmtVarDefine(CLQObjectList* variables) = 0;
    // targets: ICPAssignVar nodes.
    virtual ICPStatement* NewStmtAssign(CLQObjectList* targets, ICPExpression* value) = 0;
    // The name is copied.
    virtual ICPStatement* NewStmtFunctionDefine(const char* name, ICPParamList* parameters,
                                                ICPStatement* body) = 0;
    virtual ICPStatement* NewStmtFunctionCall(CLQObjectList* chain, ICPObjectCall* last) = 0;
    // statements: ICPStatement nodes (null: none); a reference is taken on the scope
    // (borrowed, may be null).
    virtual ICPStatement* NewStmtBlock(CLQObjectList* statements, ICPIdentityTable* scope) = 0;
    // One branch: the condition (null: else) and its statement.
    virtual ICPStatement* NewStmtIf(ICPExpression* condition, ICPStatement* statement) = 0;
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
