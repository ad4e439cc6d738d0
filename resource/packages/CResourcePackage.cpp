/*
 * Opens one package lazily and answers item lookups from its resource table. The constructor only
 * builds a serial cluster with its serializers; the first lookup reads the table through that
 * cluster, and later lookups pass the stream through it again so that the wanted item's group gets
 * loaded. Once the cluster reports nothing left to load, the stream is dropped and the table alone
 * serves.
 */
#include "resource/packages/CResourcePackage.h"

#include <cstring>

#include "BD/IBDResourceRead.h"
#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "resource/packages/CLQResourceRead.h"
#include "resource/packages/CLQSerializeResData.h"
#include "resource/packages/CLQSerializeResRead.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/serial/CLQSerializePropBag.h"

namespace {

void ReleaseKeptItem(IQXVObject* object)
{
    if (object != nullptr)
        object->Release();
}

} // namespace

CResourcePackage::CResourcePackage(ICOByteStream* stream, const char* platform, const char* language)
    : m_platform(platform != nullptr ? platform : ""), m_language(language != nullptr ? language : ""),
      m_stream(stream), m_cluster(MakeRef<CLQSerialCluster>())
{
    if (!m_cluster)
        return;
    if (RefPtr<CLQSerializeResRead> tables = MakeRef<CLQSerializeResRead>())
        m_cluster->Add(tables.Get());
    // An item cut short is refused rather than answered with the variants before the cut.
    if (RefPtr<CLQSerializePropBag> bags = MakeRef<CLQSerializePropBag>(BagListEnd::Required))
        m_cluster->Add(bags.Get());
    if (RefPtr<CLQSerializeResData> values = MakeRef<CLQSerializeResData>())
        m_cluster->Add(values.Get());
}

// The table goes before the cluster whose serializers read it.
CResourcePackage::~CResourcePackage()
{
    m_table = nullptr;
}

void CResourcePackage::EnsureOpen()
{
    if (m_tried || !m_stream || !m_cluster)
        return;
    // Set before the read, so a stream that yields no table is not read again on every lookup.
    m_tried = true;
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(m_cluster->Read(m_stream.Get()));
    // The frame may name any serializer of the cluster: only a table is taken.
    if (!read || !read->IsKindOf("IBDResourceRead"))
        return;
    m_table = static_cast<CLQResourceRead*>(read.Get());
    m_table->SetItemReleaser(&ReleaseKeptItem);
    m_platformId = m_table->FindPlatform(m_platform.c_str());
    m_languageId = m_table->FindLanguage(m_language.c_str());
}

BDResourceCell* CResourcePackage::FindItem(int category, int index, CLQResourceRead** table)
{
    EnsureOpen();
    if (m_stream && m_table) {
        bool streamDone = false;
        // The flag's address travels as value3; while the stream is held, every lookup passes
        // through here, even for a group loaded earlier.
        m_cluster->ReadInto(m_table.Get(), m_stream.Get(), category, index,
                            reinterpret_cast<intptr_t>(&streamDone), 0, 0, "");
        if (streamDone)
            m_stream = nullptr;
    }
    // Handed out before the search, so a caller gets the table even when no cell matches.
    if (table != nullptr)
        *table = m_table.Get();
    if (!m_table)
        return nullptr;
    // With platform 2 and language 1 the order is both, platform 2 alone, language 1 alone, then
    // neither; the first hit wins.
    if (BDResourceCell* cell = m_table->FindCell(category, index, m_platformId, m_languageId))
        return cell;
    if (BDResourceCell* cell = m_table->FindPlatformCell(category, index, m_platformId))
        return cell;
    if (BDResourceCell* cell = m_table->FindLanguageCell(category, index, m_languageId))
        return cell;
    return m_table->FindPlainCell(category, index);
}

int CResourcePackage::FindItemIndex(int category, const char* name)
{
    EnsureOpen();
    return m_table ? m_table->FindItemIndex(category, name) : -1;
}

void CResourcePackage::SetLanguage(const char* language)
{
    // The name is kept even without a table, because EnsureOpen looks it up once the table is
    // read.
    m_language = language != nullptr ? language : "";
    if (m_table)
        m_languageId = m_table->FindLanguage(m_language.c_str());
}
