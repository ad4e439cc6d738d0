#pragma once

#include <cstdint>

#include "BD/IBDFieldList.h"
#include "common/containers/CVarArray.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The field list behind IBDFieldList: one heap record per field (the name, at most 255
// bytes, and the kind byte). The flag byte of the count word is the modified state.
class CLQFieldList final : public CLQRefCountImpl<CLQFieldList, CLQObjectImpl<IBDFieldList>>
{
public:
    // Count 1, owned by the creator.
    CLQFieldList() = default;

    int GetCount() override { return m_fields.m_count; }
    int AddField(const char* name, BDFieldKind kind, BDFieldNames names) override;
    const char* GetName(int position) override;
    BDFieldKind GetKind(int position) override;
    int Find(const char* name) override;
    bool IsModified() override { return m_count.GetFlags() == 1; }
    void SetModified(bool modified) override { m_count.SetFlags(modified ? 1 : 0); }
    void RemoveAll() override;

    // Changes whenever the fields do, and no two lists ever share one: a reader that
    // resolved names to positions keeps them while the list and its stamp are the same.
    uint64_t GetLayoutStamp() const { return m_layoutStamp; }

private:
    friend CLQRefCountImpl;

    virtual ~CLQFieldList();

public:
    // The operation this class adds after its destructor; it has nothing to answer.
    virtual IQXVObject* GetExtra() { return nullptr; }

private:
    struct Field
    {
        char name[kMaxFieldNameLength + 1]; // terminated
        BDFieldKind kind;
    };

    Field* FieldAt(int position) const { return VarArrayGetPointer<Field>(&m_fields, position); }
    static uint64_t NextLayoutStamp();

    CLQRefCount m_count{1};                        // flag byte: 1 when modified
    CVarArray m_fields{CVarArray::Width::Pointer}; // Field* per field, owned
    uint64_t m_layoutStamp = NextLayoutStamp();
};
