#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

class ICPIdArray;
class ICPIdClass;
class ICPIdFunction;
class ICPIdPointer;
class ICPIdVariable;
class ICPParamList;
class ICPStatement;

// Kinds of ICPIdentityTable::Find and ICPIdentityManager::FindIdentity.
enum : int32_t
{
    kCPFindVariable = 0,
    kCPFindFunction = 1,
    kCPFindClass = 2,
};

// One scope: data identities (variables, arrays, pointers), functions and classes, each in a
// bag of its own that compares names with their case and holds one reference per identity.
// Names are copied. Identities answered are borrowed from the table. Counted; one thread at
// a time. The order of the operations is part of the contract between separately built
// libraries.
class ICPIdentityTable : public IQXVObject
{
public:
    // Declares each name as SetVariable (name, no value, flag 0).
    virtual void AddNames(IBDStringArray* names) = 0;
    // A name taken by a data identity: a variable of that name gets the value and the flag,
    // and null is answered. Else a new variable (mark 0, kind 0) holding the value (a
    // reference is taken).
    virtual ICPIdVariable* SetVariable(const char* name, IBDValue* value, uint8_t flag) = 0;
    // The same with flag 0 and mark 1.
    virtual ICPIdVariable* SetVariableMarked(const char* name, IBDValue* value) = 0;
    // The variable of the name; *exists (may be null) tells whether any data identity has it.
    virtual ICPIdVariable* FindVariable(const char* name, bool* exists) = 0;
    // Null when any data identity has the name; else a new array with bounds 0 and 0.
    virtual ICPIdArray* NewArray(const char* name, uint8_t mark) = 0;
    virtual ICPIdArray* FindArray(const char* name, bool* exists) = 0;
    // Null when any data identity has the name; else a new pointer.
    virtual ICPIdPointer* NewPointer(const char* name, uint8_t mark) = 0;
    virtual ICPIdPointer* FindPointer(const char* name, bool* exists) = 0;
    // An existing function gets the flag and the body and null is answered; else a new
    // function. Parameter list and body (may be null) are borrowed; the function takes its
    // own references.
    virtual ICPIdFunction* SetFunction(const char* name, ICPParamList* parameters, ICPStatement* body,
                                       uint8_t flag) = 0;
    virtual ICPIdFunction* FindFunction(const char* name, bool* exists) = 0;
    // NewClass, then class kind 1.
    virtual ICPIdClass* NewClassKind1(const char* name) = 0;
    virtual ICPIdClass* FindClassKind1(const char* name, bool* exists) = 0;
    // NewClass, then class kind 2.
    virtual ICPIdClass* NewClassKind2(const char* name) = 0;
    virtual ICPIdClass* FindClassKind2(const char* name, bool* exists) = 0;
    // Null when a class of the name exists; else a new class of kind 0.
    virtual ICPIdClass* NewClass(const char* name) = 0;
    virtual ICPIdClass* FindClass(const char* name, bool* exists) = 0;
    // FindVariable, FindFunction or FindClass by kCPFind...; null for any other kind.
    virtual IQXVObject* Find(const char* name, int32_t kind) = 0;
    // Empties the three bags.
    virtual void RemoveAll() = 0;

protected:
    ~ICPIdentityTable() = default;
};
