#pragma once

#include "QXV/IQXVObject.h"

class ICodeProgramNotifier;
class ICPExpression;
class ICPIdentityManager;
class ICPIdentityTable;

// A statement result other than 0 stops the enclosing blocks; execution gives it only when
// the run passed one of its bounds.
enum : int
{
    kCPStatementDone = 0,
    kCPStatementStopped = 1,
};

// A statement node of a code program. Statements that do not take an operation answer with
// nothing (null, false or no effect). Counted; one thread at a time. The order of the
// operations is part of the contract between separately built libraries.
class ICPStatement : public IQXVObject
{
public:
    // A block appends the statement (a reference is taken); true when taken.
    virtual bool AddStatement(ICPStatement* statement) = 0;
    // An if statement appends a branch (condition null for else; references are taken).
    virtual bool AddBranch(ICPExpression* condition, ICPStatement* statement) = 0;
    // Itself for a statement that still takes a body; else null. Borrowed.
    virtual ICPStatement* GetOpenStatement() = 0;
    // Replaces the body (a reference is taken, the old one released).
    virtual void SetBody(ICPStatement* body) = 0;
    // A block's scope table, borrowed; null for other statements.
    virtual ICPIdentityTable* GetScope() = 0;
    // Runs the statement with the two contexts (borrowed; the notifier may be null); the
    // result code (kCPStatement...).
    virtual int Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) = 0;

protected:
    ~ICPStatement() = default;
};
