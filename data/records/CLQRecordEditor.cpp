/*
 * Fills one record by field name and hands it to the data access on commit. Setters find the
 * column through the table's field list and write to the record at once; the data access is not
 * called until a commit. Both commits end in the same Insert.
 */
#include "data/records/CLQRecordEditor.h"

#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"

CLQRecordEditor::CLQRecordEditor(IBDDataAccess* access, IBDTableData* table, IBDRecordData* record)
    : m_table(table), m_record(record), m_access(access)
{
}

int CLQRecordEditor::ColumnOf(const char* name)
{
    IBDFieldList* fields = m_table->GetFieldList();
    return fields != nullptr ? fields->Find(name) : -1;
}

void CLQRecordEditor::SetString(const char* name, const char* text)
{
    m_record->SetText(ColumnOf(name), text);
}

void CLQRecordEditor::SetInt(const char* name, int32_t value)
{
    m_record->SetInt(ColumnOf(name), value);
}

void CLQRecordEditor::SetInt64(const char* name, int64_t value)
{
    m_record->SetInt64(ColumnOf(name), value);
}

void CLQRecordEditor::SetDouble(const char* name, double value, int precision)
{
    m_record->SetDouble(ColumnOf(name), value, precision);
}

void CLQRecordEditor::SetBinary(const char* name, const void* bytes, int length)
{
    m_record->SetBinary(ColumnOf(name), bytes, length);
}

int CLQRecordEditor::Commit(BDOnDuplicate onDuplicate, IBDRecordData** record)
{
    // Filled before the insert runs, so the caller gets the record even when the insert fails; no
    // reference is added for it.
    if (record != nullptr)
        *record = m_record.Get();
    return m_access->Insert(m_table.Get(), m_record.Get(), onDuplicate, BDOnNewKey::Add);
}

int CLQRecordEditor::CommitUpdate(IBDRecordData** record)
{
    if (record != nullptr)
        *record = m_record.Get();
    // Updates only: an existing key is replaced and a new key refused.
    return m_access->Insert(m_table.Get(), m_record.Get(), BDOnDuplicate::Replace, BDOnNewKey::Refuse);
}
