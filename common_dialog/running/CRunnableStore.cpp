/*
 * Keeps one process-wide store behind a static slot and turns its row calls into calls on a data
 * access object. Insert, Delete and QueryAll each go through Open first, so a caller needs no
 * set-up step, and a failed Open makes them do nothing or return a null set. Open records its
 * success in m_opened and keeps the access object between attempts, so a retry starts from what an
 * earlier one got. Free destroys the store, after which a reference obtained from Instance must
 * not be used.
 */
#include "common_dialog/running/CRunnableStore.h"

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
#include "GP/IGPResource.h"
#include "QXV/IQXVData.h"
#include "common/text/LQText.h"
#include "common_dialog/entry/QcdLibrary.h"

namespace {

constexpr char kRunnableTable[] = "TRunnable";
constexpr char kRunnableIndex[] = "index1";
constexpr size_t kRunnableDataPathBuffer = 8192;

std::unique_ptr<CRunnableStore>& RunnableStoreSlot()
{
    static std::unique_ptr<CRunnableStore> slot;
    return slot;
}

bool HasIndexNamed(IBDTableData* table, const char* name)
{
    for (int position = 0; position < table->GetIndexCount(); ++position) {
        IBDTableIndex* index = table->GetIndex(position);
        if (index != nullptr && StrEqualNoCase(index->GetName(), name))
            return true;
    }
    return false;
}

} // namespace

CRunnableStore& CRunnableStore::Instance()
{
    std::unique_ptr<CRunnableStore>& slot = RunnableStoreSlot();
    if (!slot)
        slot.reset(new CRunnableStore());
    return *slot;
}

void CRunnableStore::Free()
{
    RunnableStoreSlot().reset();
}

bool CRunnableStore::Open()
{
    if (m_opened)
        return true;
    // Made once and kept when a later step fails: the next Open skips the factory and tries the
    // path again.
    if (!m_access) {
        IQXVData* data = QcdDataFactory();
        if (data == nullptr)
            return false;
        m_access = RefPtr<IBDDataAccess>::Adopt(data->GetDataAccess("qxvdb"));
    }
    IGPResource* resource = QcdStringResource();
    if (!m_access || resource == nullptr)
        return false;
    auto path = std::unique_ptr<char[]>(new (std::nothrow) char[kRunnableDataPathBuffer]());
    if (!path)
        return false;
    const char* resolved = resource->GetDataPath("runnable.qxvdb", path.get());
    if (resolved == nullptr || *resolved == '\0' || !m_access->Open(resolved))
        return false;
    // Set before the table is set up: from here the database counts as open, even when CreateTable
    // gives null, and the definitions are not tried again until Free.
    m_opened = true;
    IBDTableData* table = m_access->CreateTable(kRunnableTable);
    if (table == nullptr)
        return true;
    if (IBDFieldList* fields = table->GetFieldList()) {
        for (const char* name : {"FID", "FClass", "FType", "FScript"})
            fields->AddField(name, BDFieldKind::Text, BDFieldNames::Unique);
    }
    // The definitions are kept across runs: the index is added the first time only.
    if (!HasIndexNamed(table, kRunnableIndex)) {
        if (IBDTableIndex* index = table->AddIndex(kRunnableIndex, IBDTableIndex::kUniqueKind))
            index->AddKeyField("FID");
    }
    m_access->Save();
    return true;
}

void CRunnableStore::Insert(const char* id, const char* className, const char* type, const char* script)
{
    if (!Open())
        return;
    RefPtr<IBDRecordEditor> editor =
        RefPtr<IBDRecordEditor>::Adopt(m_access->NewRecordEditorByName(kRunnableTable, nullptr));
    if (!editor)
        return;
    editor->SetString("FID", id);
    editor->SetString("FClass", className);
    editor->SetString("FType", type);
    editor->SetString("FScript", script);
    // Keep leaves a stored row with the same FID as it is, so inserting an id twice does not
    // overwrite its class, type or script.
    editor->Commit(BDOnDuplicate::Keep, nullptr);
}

void CRunnableStore::Delete(const char* id)
{
    IQXVData* data = QcdDataFactory();
    if (data == nullptr || id == nullptr)
        return;
    RefPtr<IBDPropBag> key = RefPtr<IBDPropBag>::Adopt(data->NewPropBag());
    if (!key || !Open())
        return;
    // The bag names only FID, the field index1 is keyed on, so the row is picked by id and its
    // other fields play no part.
    key->SetString("FID", id, BDSetMode::Replace);
    m_access->Delete(kRunnableTable, key.Get());
}

RefPtr<IBDRecordSet> CRunnableStore::QueryAll()
{
    if (!Open())
        return {};
    return RefPtr<IBDRecordSet>::Adopt(m_access->Query(kRunnableTable, nullptr));
}
