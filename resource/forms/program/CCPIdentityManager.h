/*
 * Gives a parser one place to make its syntax tree nodes and to track the scopes it is in. Nodes
 * and lists passed to the New operations change owner, and the objects these return belong to the
 * caller, null when memory runs out. NewNamedTable differs: its table is borrowed from the
 * manager. FindIdentity searches only the pushed scopes, so a named table takes part in it only
 * once it has been pushed.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "CP/ICPIdentityManager.h"
#include "CP/ICPIdentityTable.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"

// Makes identity tables and keeps one parser's scopes: named tables, named framework objects
// and the scope stack (each pushed table held with a reference). Destroy deletes it.
class CCPIdentityManager final : public ICPIdentityManager
{
public:
    CCPIdentityManager();

    ICPVariable* NewVariable(IBDStringArray* names, ICPExpression* initialiser) override;
    ICPAssignVar* NewAssignVar(CLQObjectList* chain, ICPObjectCall* target) override;
    ICPParamList* NewParamList() override;
    ICPObjectCall* NewVarCall(const char* name) override;
    ICPObjectCall* NewFuncCall(const char* name, CLQObjectList* arguments) override;
    ICPExpression* NewExpressionCall(CLQObjectList* chain, ICPObjectCall* last) override;
    ICPExpression* NewExpressionTwo(ICPExpression* left, int32_t code, ICPExpression* right) override;
    ICPExpression* NewExpressionOne(int32_t code, ICPExpression* operand) override;
    // The value stays the caller's; the node takes its own reference.
    ICPExpression* NewExpressionValue(IBDValue* value) override;
    ICPStatement* NewStmtVarDefine(CLQObjectList* variables) override;
    ICPStatement* NewStmtAssign(CLQObjectList* targets, ICPExpression* value) override;
    ICPStatement* NewStmtFunctionDefine(const char* name, ICPParamList* parameters,
                                        ICPStatement* body) override;
    ICPStatement* NewStmtFunctionCall(CLQObjectList* chain, ICPObjectCall* last) override;
    // The statements are taken over, but the scope is only shared: the block adds a reference and
    // the caller keeps its own.
    ICPStatement* NewStmtBlock(CLQObjectList* statements, ICPIdentityTable* scope) override;
    ICPStatement* NewStmtIf(ICPExpression* condition, ICPStatement* statement) override;
    ICPIdentityTable* NewIdentityTable(uint32_t initialCount) override;
    ICPIdentityTable* NewNamedTable(const char* name) override;
    ICPIdentityTable* GetNamedTable(const char* name) override;
    // Borrowed from the stack, and null while no scope is pushed; a caller that needs the table
    // after PopScope must hold a reference.
    ICPIdentityTable* GetScope() override;
    IQXVObject* FindIdentity(const char* name, int32_t kind) override;
    void PushScope(ICPIdentityTable* table) override;
    void PopScope() override;
    void SetObject(const char* name, IQXVObject* object) override;
    IQXVObject* GetObject(const char* name) override;
    void RemoveObject(const char* name) override;
    void RemoveAllTables() override;
    void Destroy() override;

private:
    // Private, so outside code can end the manager only through Destroy.
    ~CCPIdentityManager() override = default;

    RefPtr<CLQBDPropBag> m_tables;                  // name -> ICPIdentityTable
    RefPtr<CLQBDPropBag> m_objects;                 // name -> framework object
    std::vector<RefPtr<ICPIdentityTable>> m_scopes; // innermost last
};
