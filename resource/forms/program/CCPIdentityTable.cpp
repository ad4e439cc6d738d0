/*
 * Keeps the named identities of one scope in three bags and decides whether a declaration makes a
 * new identity or meets an existing one. Lookups go through FindTyped, and new identities go
 * through File, which leaves the bag as their owner, so the pointers answered here are borrowed.
 * Variables, arrays and pointers share a bag and compete for names, while a function or a class
 * may carry the same name as a variable.
 */
#include "resource/forms/program/CCPIdentityTable.h"

#include <new>

#include "BD/IBDStringArray.h"
#include "common/object/MakeRef.h"
#include "resource/forms/program/CCPIdArray.h"
#include "resource/forms/program/CCPIdClass.h"
#include "resource/forms/program/CCPIdFunction.h"
#include "resource/forms/program/CCPIdPointer.h"
#include "resource/forms/program/CCPIdVariable.h"

CCPIdentityTable::CCPIdentityTable(uint32_t initialCount)
    : m_count(static_cast<int>(initialCount)), m_data(MakeRef<CLQBDPropBag>(CaseFold::Off)),
      m_functions(MakeRef<CLQBDPropBag>(CaseFold::Off)), m_classes(MakeRef<CLQBDPropBag>(CaseFold::Off))
{
}

// A null bag or name counts as absent. With a variable filed as x, asking for an array x answers
// null but sets *exists to true.
IQXVObject* CCPIdentityTable::FindTyped(CLQBDPropBag* bag, const char* name, int type, bool* exists)
{
    IQXVObject* found = bag != nullptr && name != nullptr ? bag->GetObject(name) : nullptr;
    if (exists != nullptr)
        *exists = found != nullptr;
    return found != nullptr && found->IsTypeOf(type) ? found : nullptr;
}

// Accepts a null made, so callers can pass the result of a nothrow new unchecked. When nothing can
// be filed, the new identity is released here and null is answered.
template <typename T> T* CCPIdentityTable::File(CLQBDPropBag* bag, const char* name, T* made)
{
    if (made == nullptr || bag == nullptr || name == nullptr) {
        if (made != nullptr)
            made->Release();
        return nullptr;
    }
    bag->SetObject(name, made);
    made->Release(); // the bag's reference stays
    return made;
}

void CCPIdentityTable::AddNames(IBDStringArray* names)
{
    if (names == nullptr)
        return;
    for (int k = 0; k < names->GetCount(); ++k)
        (void)SetVariable(names->GetAt(k), nullptr, 0);
}

// Answers the variable only when this call created it; an update answers null, so null does not by
// itself mean failure. Setting x twice gives the new variable first and null the second time, with
// the second value and flag stored. The mark applies at creation only.
ICPIdVariable* CCPIdentityTable::DeclareVariable(const char* name, IBDValue* value, uint8_t flag,
                                                 uint8_t mark)
{
    bool exists = false;
    if (ICPIdVariable* variable = FindVariable(name, &exists)) {
        variable->SetValue(value);
        variable->SetFlag(flag);
        return nullptr;
    }
    if (exists)
        return nullptr;
    return File(m_data.Get(), name, new (std::nothrow) CCPIdVariable(mark, flag, value));
}

ICPIdVariable* CCPIdentityTable::SetVariable(const char* name, IBDValue* value, uint8_t flag)
{
    return DeclareVariable(name, value, flag, 0);
}

ICPIdVariable* CCPIdentityTable::SetVariableMarked(const char* name, IBDValue* value)
{
    return DeclareVariable(name, value, 0, 1);
}

ICPIdVariable* CCPIdentityTable::FindVariable(const char* name, bool* exists)
{
    return static_cast<ICPIdVariable*>(FindTyped(m_data.Get(), name, kCPIdentityVariable, exists));
}

// Whatever its type, a data identity that already has the name blocks the creation and is left as
// it was.
ICPIdArray* CCPIdentityTable::NewArray(const char* name, uint8_t mark)
{
    bool exists = false;
    (void)FindTyped(m_data.Get(), name, kCPIdentityArray, &exists);
    return exists ? nullptr : File(m_data.Get(), name, new (std::nothrow) CCPIdArray(mark));
}

ICPIdArray* CCPIdentityTable::FindArray(const char* name, bool* exists)
{
    return static_cast<ICPIdArray*>(FindTyped(m_data.Get(), name, kCPIdentityArray, exists));
}

ICPIdPointer* CCPIdentityTable::NewPointer(const char* name, uint8_t mark)
{
    bool exists = false;
    (void)FindTyped(m_data.Get(), name, kCPIdentityPointer, &exists);
    return exists ? nullptr : File(m_data.Get(), name, new (std::nothrow) CCPIdPointer(mark));
}

ICPIdPointer* CCPIdentityTable::FindPointer(const char* name, bool* exists)
{
    return static_cast<ICPIdPointer*>(FindTyped(m_data.Get(), name, kCPIdentityPointer, exists));
}

// A redefinition swaps counted bodies: the function releases the old body and holds the new.
ICPIdFunction* CCPIdentityTable::SetFunction(const char* name, ICPParamList* parameters, ICPStatement* body,
                                             uint8_t flag)
{
    // Null also reports a redefinition: the identity already filed stays in place and takes the
    // new flag and body, so pointers to it remain valid.
    if (ICPIdFunction* function = FindFunction(name, nullptr)) {
        function->SetFlag(flag);
        function->ReplaceBody(body);
        return nullptr;
    }
    return File(m_functions.Get(), name, new (std::nothrow) CCPIdFunction(parameters, body, flag));
}

ICPIdFunction* CCPIdentityTable::FindFunction(const char* name, bool* exists)
{
    return static_cast<ICPIdFunction*>(FindTyped(m_functions.Get(), name, kCPIdentityFunction, exists));
}

// Both class kinds share one bag and one set of names: once either kind holds a name, NewClass
// answers null for it.
ICPIdClass* CCPIdentityTable::NewClassKind1(const char* name)
{
    ICPIdClass* made = NewClass(name);
    if (made != nullptr)
        made->SetClassKind(1);
    return made;
}

ICPIdClass* CCPIdentityTable::FindClassKind1(const char* name, bool* exists)
{
    return FindClass(name, exists);
}

ICPIdClass* CCPIdentityTable::NewClassKind2(const char* name)
{
    ICPIdClass* made = NewClass(name);
    if (made != nullptr)
        made->SetClassKind(2);
    return made;
}

ICPIdClass* CCPIdentityTable::FindClassKind2(const char* name, bool* exists)
{
    return FindClass(name, exists);
}

ICPIdClass* CCPIdentityTable::NewClass(const char* name)
{
    if (FindClass(name, nullptr) != nullptr)
        return nullptr;
    return File(m_classes.Get(), name, new (std::nothrow) CCPIdClass());
}

ICPIdClass* CCPIdentityTable::FindClass(const char* name, bool* exists)
{
    return static_cast<ICPIdClass*>(FindTyped(m_classes.Get(), name, kCPIdentityClass, exists));
}

// An array or a pointer does not answer for kCPFindVariable; it gives null, as an unknown kind
// does.
IQXVObject* CCPIdentityTable::Find(const char* name, int32_t kind)
{
    switch (kind) {
    case kCPFindVariable:
        return FindVariable(name, nullptr);
    case kCPFindFunction:
        return FindFunction(name, nullptr);
    case kCPFindClass:
        return FindClass(name, nullptr);
    default:
        return nullptr;
    }
}

// The bags drop their references, so a caller that keeps an identity past this needs its own.
void CCPIdentityTable::RemoveAll()
{
    for (CLQBDPropBag* bag : {m_data.Get(), m_functions.Get(), m_classes.Get()}) {
        if (bag != nullptr)
            bag->RemoveAll();
    }
}
