/*
 * Keeps a tree of named entries as flat records in a file database, each holding its own id and
 * its parent's. Lookups build a one-field key bag, open the database if needed and hand the key to
 * the data access; writes go through a record editor that is filled and then committed. The open
 * flag is set only after a successful open, and closing clears it but keeps the data access, so
 * the next operation opens the file and defines the table again. One process-wide instance is made
 * on demand and dropped on unload.
 */
#include "form_builder/store/CFormStore.h"

#include <cstring>
#include <memory>
#include <new>

#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDRecordEditor.h"
#include "BD/IBDRecordSet.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPResource.h"
#include "QXV/IQXVData.h"
#include "common/runtime/LQPlatformHolder.h"
#include "form_builder/entry/FormBuilderLibrary.h"

namespace {

constexpr char kFormTable[] = "TForm";
constexpr char kDatabaseName[] = "form_builder.qxvdb";
constexpr uint32_t kDataPathBuffer = 8192;

struct FormFieldDefinition
{
    const char* name;
    BDFieldKind kind;
};

// The order here fixes the column numbers that reads use: FName is third, so it is column 2,
// matching kColumnName. Moving or inserting a field means changing the Column enum too.
constexpr FormFieldDefinition kFormFields[] = {
    {"FID", BDFieldKind::Text},  {"FPID", BDFieldKind::Text},  {"FName", BDFieldKind::Text},
    {"FType", BDFieldKind::Int}, {"FDesc", BDFieldKind::Text},
};

struct FormIndexDefinition
{
    const char* name;
    bool unique;
    const char* keyField;
};

// FID alone is unique, so two entries may share a name or a parent but not an id. The other two
// serve lookups by name and by parent.
constexpr FormIndexDefinition kFormIndexes[] = {
    {"index1", true, "FID"},
    {"index2", false, "FName"},
    {"index3", false, "FPID"},
};

const char* IdText(const char* id)
{
    return id != nullptr ? id : "";
}

std::unique_ptr<CFormStore> g_formStore;

} // namespace

CFormStore::CFormStore(IQXVData* data, IGPResource* resource) : m_data(data), m_resource(resource)
{
    // Without a data factory m_access stays null, and each operation then answers its failure
    // value.
    if (m_data != nullptr)
        m_access = RefPtr<IBDDataAccess>::Adopt(m_data->GetDataAccess("qxvdb"));
}

CFormStore::~CFormStore()
{
    Close();
}

// Does nothing once open, so every operation can call it first. A failed path lookup or open
// leaves m_opened false, which is what lets the next call try again.
void CFormStore::EnsureOpen()
{
    if (m_opened || !m_access || m_resource == nullptr)
        return;
    auto path = std::make_unique<char[]>(kDataPathBuffer);
    std::memset(path.get(), 0, kDataPathBuffer);
    const char* file = m_resource->GetDataPath(kDatabaseName, path.get());
    if (file == nullptr || !m_access->Open(file))
        return;
    m_opened = true;
    DefineTable();
    // Indexes defined again over a database that had them are dropped here as duplicates.
    (void)m_access->Save();
}

void CFormStore::DefineTable()
{
    IBDTableData* table = m_access->CreateTable(kFormTable);
    IBDFieldList* fields = table != nullptr ? table->GetFieldList() : nullptr;
    if (fields == nullptr)
        return;
    for (const FormFieldDefinition& field : kFormFields)
        fields->AddField(field.name, field.kind, BDFieldNames::Unique);
    // The fields come first because the indexes refer to them by name. An index that could not be
    // made is skipped and the rest are still added.
    for (const FormIndexDefinition& definition : kFormIndexes) {
        IBDTableIndex* index =
            table->AddIndex(definition.name, definition.unique ? IBDTableIndex::kUniqueKind : 0);
        if (index != nullptr)
            index->AddKeyField(definition.keyField);
    }
}

namespace {

// The caller owns the bag through the returned pointer; it is null without a data factory, so
// callers test it before use. A null id becomes "", not "0", so top-level children must be asked
// for with "0".
RefPtr<IBDPropBag> FormKeyBag(IQXVData* data, const char* field, const char* id)
{
    RefPtr<IBDPropBag> key = RefPtr<IBDPropBag>::Adopt(data != nullptr ? data->NewPropBag() : nullptr);
    if (key)
        key->SetString(field, IdText(id), BDSetMode::Replace);
    return key;
}

} // namespace

bool CFormStore::RemoveEntry(const char* id)
{
    RefPtr<IBDPropBag> key = FormKeyBag(m_data, "FID", id);
    EnsureOpen();
    return key && m_access && m_access->Delete(kFormTable, key.Get()) == kBDWriteDone;
}

int CFormStore::CountChildren(const char* parentId)
{
    RefPtr<IBDPropBag> key = FormKeyBag(m_data, "FPID", parentId);
    EnsureOpen();
    return key && m_access ? m_access->CountMatches(kFormTable, key.Get()) : 0;
}

IBDRecordSet* CFormStore::ListChildren(const char* parentId)
{
    RefPtr<IBDPropBag> key = FormKeyBag(m_data, "FPID", parentId);
    EnsureOpen();
    return key && m_access ? m_access->Query(kFormTable, key.Get()) : nullptr;
}

// The buffer must hold kIdLength + 1 bytes, 23 with the terminator. An id of another length counts
// as failure, since AddEntry copies exactly that many bytes.
bool CFormStore::MakeUniqueId(char* buffer)
{
    ICOPlatform* platform = GetPlatform();
    std::memset(buffer, 0, kIdLength + 1);
    return platform != nullptr && platform->MakeUniqueIdBase64(buffer, kIdLength + 1) != nullptr &&
           std::strlen(buffer) == kIdLength;
}

int CFormStore::AddEntry(const char* parentId, const char* name, int32_t type, const char* description,
                         char* newId)
{
    EnsureOpen();
    char id[kIdLength + 1] = {};
    if (!m_access || !MakeUniqueId(id))
        return kBDWriteFailed;
    RefPtr<IBDRecordEditor> editor =
        RefPtr<IBDRecordEditor>::Adopt(m_access->NewRecordEditorByName(kFormTable, nullptr));
    if (!editor)
        return kBDWriteFailed;
    editor->SetString("FID", id);
    // Null and "" are both stored as "0", so a top-level entry is found under that parent id.
    editor->SetString("FPID", parentId != nullptr && parentId[0] != '\0' ? parentId : "0");
    editor->SetString("FName", name != nullptr ? name : "");
    editor->SetInt("FType", type);
    editor->SetString("FDesc", description != nullptr ? description : "");
    // Keep leaves a record that already has this id untouched. The caller's newId is written only
    // after the insert is done, so on failure it holds what it held before.
    const int result = editor->Commit(BDOnDuplicate::Keep, nullptr);
    if (result == kBDWriteDone && newId != nullptr)
        std::memcpy(newId, id, kIdLength + 1);
    return result;
}

int CFormStore::RenameEntry(const char* id, const char* name)
{
    EnsureOpen();
    if (!m_access)
        return kBDWriteFailed;
    RefPtr<IBDRecordEditor> editor =
        RefPtr<IBDRecordEditor>::Adopt(m_access->NewRecordEditorByName(kFormTable, nullptr));
    if (!editor)
        return kBDWriteFailed;
    // The id is set along with the name because the unique index on FID is what makes the commit
    // meet the existing record as a duplicate, which Replace then overwrites.
    editor->SetString("FID", IdText(id));
    editor->SetString("FName", name != nullptr ? name : "");
    return editor->Commit(BDOnDuplicate::Replace, nullptr);
}

bool CFormStore::ReadName(const char* id, std::string& name)
{
    // Cleared before anything can fail, so each false return leaves the name empty.
    name.clear();
    RefPtr<IBDPropBag> key = FormKeyBag(m_data, "FID", id);
    EnsureOpen();
    if (!key || !m_access)
        return false;
    RefPtr<IBDRecordSet> found = RefPtr<IBDRecordSet>::Adopt(m_access->Query(kFormTable, key.Get()));
    if (!found || found->GetCount() < 1)
        return false;
    // Row 0 is enough, as the unique index allows one record per id. A null text still counts as
    // found, with an empty name.
    const char* stored = found->GetTextAt(0, kColumnName);
    name = stored != nullptr ? stored : "";
    return true;
}

void CFormStore::Close()
{
    if (m_access && m_opened)
        m_access->Close();
    m_opened = false;
}

CFormStore* GetFormStore()
{
    // If the allocation fails the pointer stays null, and the next call tries again.
    if (!g_formStore)
        g_formStore.reset(new (std::nothrow) CFormStore(FormBuilderData(), FormBuilderResource()));
    return g_formStore.get();
}

void CloseFormStore()
{
    // The destructor closes the database. Pointers got earlier from GetFormStore dangle after
    // this, so fetch the store anew instead of keeping it.
    g_formStore.reset();
}
