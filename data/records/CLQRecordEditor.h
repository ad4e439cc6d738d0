#pragma once

#include <cstdint>

#include "BD/IBDRecordEditor.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The editor behind IBDRecordEditor: one record of a table, committed through the data
// access that made it.
class CLQRecordEditor final : public CLQRefCountImpl<CLQRecordEditor, CLQObjectImpl<IBDRecordEditor>>
{
public:
    // Count 1, owned by the creator; holds a reference to each argument (none null).
    CLQRecordEditor(IBDDataAccess* access, IBDTableData* table, IBDRecordData* record);

    void SetString(const char* name, const char* text) override;
    void SetInt(const char* name, int32_t value) override;
    void SetInt64(const char* name, int64_t value) override;
    void SetDouble(const char* name, double value, int precision) override;
    void SetBinary(const char* name, const void* bytes, int length) override;
    int Commit(BDOnDuplicate onDuplicate, IBDRecordData** record) override;
    int CommitUpdate(IBDRecordData** record) override;

private:
    friend CLQRefCountImpl;
    ~CLQRecordEditor() = default;

    // The field's position in the table, -1 when it has none.
    int ColumnOf(const char* name);

    CLQRefCount m_count{1};
    RefPtr<IBDTableData> m_table;
    RefPtr<IBDRecordData> m_record;
    RefPtr<IBDDataAccess> m_access;
};
