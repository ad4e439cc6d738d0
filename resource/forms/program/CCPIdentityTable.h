#pragma once

#include <cstdint>

#include "CP/ICPIdentityTable.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"

// One scope: data identities, functions and classes, each in a bag that compares names with
// their case and holds one reference per identity.
class CCPIdentityTable final : public CLQRefCountImpl<CCPIdentityTable, CLQObjectImpl<ICPIdentityTable>>
{
    friend CLQRefCountImpl<CCPIdentityTable, CLQObjectImpl<ICPIdentityTable>>;

public:
    explicit CCPIdentityTable(uint32_t initialCount);

    void AddNames(IBDStringArray* names) override;
    ICPIdVariable* SetVariable(const char* name, IBDValue* value, uint8_t flag) override;
    ICPIdVariable* SetVariableMarked(const char* name, IBDValue* value) override;
    ICPIdVariable* FindVariable(const char* name, bool* exists) override;
    ICPIdArray* NewArray(const char* name, uint8_t mark) override;
    ICPIdArray* FindArray(const char* name, bool* exists) override;
    ICPIdPointer* NewPointer(const char* name, uint8_t mark) override;
    ICPIdPointer* FindPointer(const char* name, bool* exists) override;
    ICPIdFunction* SetFunction(const char* name, ICPParamList* parameters, ICPStatement* body,
                               uint8_t flag) override;
    ICPIdFunction* FindFunction(const char* name, bool* exists) override;
    ICPIdClass* NewClassKind1(const char* name) override;
    ICPIdClass* FindClassKind1(const char* name, bool* exists) override;
    ICPIdClass* NewClassKind2(const char* name) override;
    ICPIdClass* FindClassKind2(const char* name, bool* exists) override;
    ICPIdClass* NewClass(const char* name) override;
    ICPIdClass* FindClass(const char* name, bool* exists) override;
    IQXVObject* Find(const char* name, int32_t kind) override;
    void RemoveAll() override;

private:
    ~CCPIdentityTable() = default;

    ICPIdVariable* DeclareVariable(const char* name, IBDValue* value, uint8_t flag, uint8_t mark);
    // The identity of the name in the bag when it is of the type; *exists (may be null) tells
    // whether the bag has the name at all.
    static IQXVObject* FindTyped(CLQBDPropBag* bag, const char* name, int type, bool* exists);
    // Files the new identity (its creation reference goes to the bag) and answers it.
    template <typename T> static T* File(CLQBDPropBag* bag, const char* name, T* made);

    int m_count;
    RefPtr<CLQBDPropBag> m_data;      // variables, arrays, pointers
    RefPtr<CLQBDPropBag> m_functions; // functions
    RefPtr<CLQBDPropBag> m_classes;   // classes
};
