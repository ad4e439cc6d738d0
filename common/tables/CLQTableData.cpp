#include "common/tables/CLQTableData.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "BD/IBDRecordData.h"
#include "BD/IBDTableIndex.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQRecordDataExt.h"
#include "common/tables/CLQTableIndex.h"
#include "common/tables/CLQTableStatistic.h"
#include "common/text/LQText.h"

namespace {

enum Statistic : int
{
    kMinimum = 0,
    kMaximum = 1,
    kTotal = 2,
};

// Sums wrap around as the column's integer width does.
template <typename Integer> Integer WrappingSum(Integer a, Integer b)
{
    using Unsigned = std::make_unsigned_t<Integer>;
    return static_cast<Integer>(static_cast<Unsigned>(a) + static_cast<Unsigned>(b));
}

} // namespace

CLQTableData::CLQTableData(const char* name, uint32_t option) : CLQDataObjectImpl(1)
{
    StrDup(name, &m_name);
    m_count.SetFlags(static_cast<uint8_t>(option & kExtendedRecords));
    Mark();
}

CLQTableData::~CLQTableData()
{
    Clear();
}

const char* CLQTableData::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}

void CLQTableData::SetFlag(uint8_t flag, bool on)
{
    const uint8_t flags = m_count.GetFlags();
    m_count.SetFlags(on ? flags | flag : flags & ~flag);
}

void CLQTableData::SetName(const char* name)
{
    Mark();
    char* copy = nullptr;
    StrDup(name, &copy); // before the old name goes: name may be it
    FreeAndNull(m_name);
    m_name = copy;
}

void CLQTableData::SetTitle(const char* title)
{
    Mark();
    char* copy = nullptr;
    StrDup(title, &copy);
    FreeAndNull(m_title);
    m_title = copy;
}

IBDFieldList* CLQTableData::GetFieldList()
{
    if (!m_fields)
        m_fields = MakeRef<CLQFieldList>();
    return m_fields.Get();
}

int CLQTableData::GetColumnCount()
{
    IBDFieldList* fields = GetFieldList();
    return fields != nullptr ? fields->GetCount() : 0;
}

int CLQTableData::GetRecordCount()
{
    return m_records.m_count >= kStatisticsCount ? m_records.m_count - kStatisticsCount - m_gap : 0;
}

IBDRecordData* CLQTableData::GetRecord(int position)
{
    if (position < -kStatisticsCount || position >= GetRecordCount())
        return nullptr;
    return position < 0 ? EntryAt(position + kStatisticsCount) : RecordAt(position);
}

bool CLQTableData::MakeStatistics(int columnCount)
{
    if (m_records.m_count >= kStatisticsCount)
        return true;
    if (!VarArrayReserve(&m_records, kStatisticsCount))
        return false;
    for (int i = 0; i < kStatisticsCount; ++i) {
        RefPtr<CLQTableStatistic> statistic = MakeRef<CLQTableStatistic>(columnCount, this);
        if (!statistic || statistic->GetColumnCount() < columnCount) {
            RemoveAllRecords();
            return false;
        }
        (void)VarArrayAddPointer(&m_records,
                                 static_cast<IBDRecordData*>(statistic.Leak())); // room was reserved
    }
    return true;
}

RefPtr<IBDRecordData> CLQTableData::AcceptRecord(IBDRecordData* record, int columnCount)
{
    if (record != nullptr) {
        if (record->GetColumnCount() < columnCount && !record->Widen(columnCount))
            return nullptr;
        return record;
    }
    RefPtr<IBDRecordData> made;
    if (m_count.GetFlags() & kExtendedRecords)
        made = MakeRef<CLQRecordDataExt>(columnCount);
    else
        made = MakeRef<CLQRecordData>(columnCount);
    if (made && made->GetColumnCount() < columnCount)
        return nullptr;
    return made;
}

int CLQTableData::AddRecord(IBDRecordData* record)
{
    return AddRecords(&record, 1) == 1 ? GetRecordCount() - 1 : -1;
}

int CLQTableData::AddRecords(IBDRecordData* const* records, int count)
{
    constexpr int kBatch = 16;
    int added = 0;
    while (added < count) {
        const int size = std::min(kBatch, count - added);
        const int columnCount = GetColumnCount();
        if (!MakeStatistics(columnCount))
            return added;
        // Fields added without OnFieldsAdded reach the statistics here; a statistics record
        // that cannot grow only misses those columns.
        for (int i = 0; i < kStatisticsCount; ++i)
            (void)EntryAt(i)->Widen(columnCount);
        // The room comes first, so that no index files a record the table then cannot hold;
        // it doubles, so that adding one at a time costs amortised constant time.
        const int32_t wanted = m_records.m_count + size;
        if (wanted > m_records.m_capacity &&
            !VarArrayReserve(&m_records, std::max(wanted, m_records.m_capacity * 2)))
            return added;
        RefPtr<IBDRecordData> held[kBatch];
        IBDRecordData* accepted[kBatch];
        int ready = 0;
        for (; ready < size; ++ready) {
            held[ready] = AcceptRecord(records[added + ready], columnCount);
            if (!held[ready])
                break;
            accepted[ready] = held[ready].Get();
        }
        for (int i = 0; i < m_indexes.m_count; ++i)
            static_cast<CLQTableIndex*>(GetIndex(i))->AddTableRecords(accepted, ready, m_fields.Get());
        for (int i = 0; i < ready; ++i) {
            const int entry = VarArrayAddPointer(&m_records, held[i].Leak()); // room was reserved
            const int position = entry - kStatisticsCount - m_gap;
            FollowPositions(accepted[i], position);
        }
        if (!m_statisticsStale && ready > 0) // else the next look at them computes them over every record
            UpdateStatistics(accepted, ready, GetRecordCount() == ready);
        added += ready;
        if (ready < size)
            break;
    }
    return added;
}

// note [statistics]
// For every 32-bit, 64-bit and double column the minimum, maximum and total records take
// the record's value when it is the first, else the smaller, the larger and the sum (integer
// sums wrap). A double keeps the precision of the record it came from; the total takes the
// precision of the record added last. Text and byte columns have no statistics. Adding a
// record updates the statistics with it; removing one computes them again over the records
// left, in order, column by column in locals, and stores each result once.
//
// Computing them again is the only part of a removal that must read every record, so it
// waits: a removal marks the statistics stale, and they are computed when anyone next
// touches a statistics record (CLQTableStatistic asks first), the table included. Adding a
// record to stale statistics leaves them stale, as the computation covers it too: the
// statistics are the same fold over the records in order either way. A removal that leaves
// no record computes stale statistics over that last record first, since they keep what
// they held.
void CLQTableData::UpdateStatistics(IBDRecordData* const* records, int count, bool first)
{
    const int columns = GetColumnCount();
    for (int c = 0; c < columns; ++c) {
        switch (m_fields->GetKind(c)) {
        case BDFieldKind::Int:
            UpdateIntegers<int32_t>(records, count, c, first, &IBDRecordData::GetInt, &IBDRecordData::SetInt);
            break;
        case BDFieldKind::Int64:
            UpdateIntegers<int64_t>(records, count, c, first, &IBDRecordData::GetInt64,
                                    &IBDRecordData::SetInt64);
            break;
        case BDFieldKind::Double:
            UpdateDoubles(records, count, c, first);
            break;
        default:
            break;
        }
    }
}

// The fold of note [statistics] over the records in locals; a minimum or maximum that no
// record changed is not stored, as adding them one at a time would not store it.
template <typename Integer>
void CLQTableData::UpdateIntegers(IBDRecordData* const* records, int count, int column, bool first,
                                  Integer (IBDRecordData::*get)(int),
                                  void (IBDRecordData::*set)(int, Integer))
{
    Integer total = first ? 0 : (EntryAt(kTotal)->*get)(column);
    Integer minimum = first ? 0 : (EntryAt(kMinimum)->*get)(column);
    Integer maximum = first ? 0 : (EntryAt(kMaximum)->*get)(column);
    bool newMinimum = false;
    bool newMaximum = false;
    for (int i = 0; i < count; ++i) {
        const Integer value = (records[i]->*get)(column);
        const bool start = first && i == 0;
        total = start ? value : WrappingSum(total, value);
        if (start || value < minimum) {
            minimum = value;
            newMinimum = true;
        }
        if (start || value > maximum) {
            maximum = value;
            newMaximum = true;
        }
    }
    (EntryAt(kTotal)->*set)(column, total);
    if (newMinimum)
        (EntryAt(kMinimum)->*set)(column, minimum);
    if (newMaximum)
        (EntryAt(kMaximum)->*set)(column, maximum);
}

void CLQTableData::UpdateDoubles(IBDRecordData* const* records, int count, int column, bool first)
{
    struct Kept
    {
        double value = 0;
        int precision = 0;
        bool changed = false;
    };
    Kept total;
    Kept minimum;
    Kept maximum;
    if (!first) {
        total.value = EntryAt(kTotal)->GetDouble(column, nullptr);
        minimum.value = EntryAt(kMinimum)->GetDouble(column, nullptr);
        maximum.value = EntryAt(kMaximum)->GetDouble(column, nullptr);
    }
    for (int i = 0; i < count; ++i) {
        int precision = 0;
        const double value = records[i]->GetDouble(column, &precision);
        const bool start = first && i == 0;
        total = {start ? value : total.value + value, precision, true};
        if (start || value < minimum.value)
            minimum = {value, precision, true};
        if (start || value > maximum.value)
            maximum = {value, precision, true};
    }
    const Kept* kept[kStatisticsCount] = {};
    kept[kMinimum] = &minimum;
    kept[kMaximum] = &maximum;
    kept[kTotal] = &total;
    for (int entry = 0; entry < kStatisticsCount; ++entry) {
        if (kept[entry]->changed)
            EntryAt(entry)->SetDouble(column, kept[entry]->value, kept[entry]->precision);
    }
}

template <typename Integer>
void CLQTableData::RecomputeIntegers(int column, Integer (IBDRecordData::*get)(int),
                                     void (IBDRecordData::*set)(int, Integer))
{
    Integer minimum = 0;
    Integer maximum = 0;
    Integer total = 0;
    const int count = GetRecordCount();
    for (int position = 0; position < count; ++position) {
        const Integer value = (RecordAt(position)->*get)(column);
        const bool first = position == 0;
        total = first ? value : WrappingSum(total, value);
        if (first || value < minimum)
            minimum = value;
        if (first || value > maximum)
            maximum = value;
    }
    (EntryAt(kMinimum)->*set)(column, minimum);
    (EntryAt(kMaximum)->*set)(column, maximum);
    (EntryAt(kTotal)->*set)(column, total);
}

void CLQTableData::RecomputeDoubles(int column)
{
    struct Statistic
    {
        double value = 0;
        int precision = 0;
    };
    Statistic minimum;
    Statistic maximum;
    Statistic total;
    const int count = GetRecordCount();
    for (int position = 0; position < count; ++position) {
        int precision = 0;
        const double value = RecordAt(position)->GetDouble(column, &precision);
        const bool first = position == 0;
        total = {first ? value : total.value + value, precision};
        if (first || value < minimum.value)
            minimum = {value, precision};
        if (first || value > maximum.value)
            maximum = {value, precision};
    }
    EntryAt(kMinimum)->SetDouble(column, minimum.value, minimum.precision);
    EntryAt(kMaximum)->SetDouble(column, maximum.value, maximum.precision);
    EntryAt(kTotal)->SetDouble(column, total.value, total.precision);
}

void CLQTableData::RecomputeStatistics()
{
    const int count = GetColumnCount();
    for (int c = 0; c < count; ++c) {
        switch (m_fields->GetKind(c)) {
        case BDFieldKind::Int:
            RecomputeIntegers<int32_t>(c, &IBDRecordData::GetInt, &IBDRecordData::SetInt);
            break;
        case BDFieldKind::Int64:
            RecomputeIntegers<int64_t>(c, &IBDRecordData::GetInt64, &IBDRecordData::SetInt64);
            break;
        case BDFieldKind::Double:
            RecomputeDoubles(c);
            break;
        default:
            break;
        }
    }
}

void CLQTableData::RefreshStatistics()
{
    if (!m_statisticsStale)
        return;
    m_statisticsStale = false; // first: computing them touches the statistics records
    RecomputeStatistics();
}

void CLQTableData::RemoveRecord(int position)
{
    const int count = GetRecordCount();
    if (position < 0 || position >= count)
        return;
    IBDRecordData* record = RecordAt(position);
    for (int i = 0; i < m_indexes.m_count; ++i)
        GetIndex(i)->RemoveRecord(record, m_fields.Get());
    if (count == 1)
        RefreshStatistics(); // see note [statistics]: with no record left they keep what they held
    LeavePositions(record);
    ClosePlace(position);
    record->Release();
    if (count > 1)
        m_statisticsStale = true;
}

// note [record places]
// The user records follow the statistics records in m_records after m_gap empty places,
// which removals from the front leave. Closing the place of a removed record moves the
// shorter side of the table by one place: the records after it down, renumbering them,
// or the records before it up into the gap, renumbering them and raising the origin of
// the positions, which moves every record after it down at once (see
// CLQRecordData::AttachPositions). Removing the first record therefore moves nothing. The
// origin serves only records that follow it: while the table holds any other record, the
// records after a removed one are renumbered one by one, as every record was. The gap is
// closed when it grows larger than the table, which moves every record once more but
// changes no position.
void CLQTableData::ClosePlace(int position)
{
    const int count = GetRecordCount();
    const int entry = kStatisticsCount + m_gap + position;
    auto* places = reinterpret_cast<IBDRecordData**>(m_records.m_buffer);
    if (m_positions.unattached > 0 || position >= count - 1 - position) {
        (void)VarArrayRemoveAt(&m_records, entry);
        for (int after = position; after < count - 1; ++after)
            RecordAt(after)->SetIndex(after);
    } else {
        const int first = kStatisticsCount + m_gap;
        std::memmove(places + first + 1, places + first,
                     sizeof(IBDRecordData*) * static_cast<size_t>(entry - first));
        places[first] = nullptr;
        ++m_gap;
        ++m_positions.origin;
        for (int before = 0; before < position; ++before)
            RecordAt(before)->SetIndex(before);
    }
    if (m_gap > 16 && m_gap > GetRecordCount()) {
        std::memmove(places + kStatisticsCount, places + kStatisticsCount + m_gap,
                     sizeof(IBDRecordData*) * static_cast<size_t>(GetRecordCount()));
        m_records.m_count -= m_gap;
        m_gap = 0;
    }
}

void CLQTableData::FollowPositions(IBDRecordData* record, int position)
{
    CLQRecordData* own = CLQRecordData::FromInterface(record);
    if (own != nullptr && own->AttachPositions(&m_positions, position))
        return;
    record->SetIndex(position);
    ++m_positions.unattached;
}

void CLQTableData::LeavePositions(IBDRecordData* record)
{
    CLQRecordData* own = CLQRecordData::FromInterface(record);
    if (own != nullptr && own->IsAttachedTo(&m_positions))
        own->DetachPositions();
    else
        --m_positions.unattached;
}

IBDRecordData* CLQTableData::FindDuplicate(IBDRecordData* record, IBDFieldList* fields)
{
    if (fields == nullptr)
        fields = GetFieldList();
    for (int i = 0; i < m_indexes.m_count; ++i) {
        if (IBDRecordData* found = GetIndex(i)->FindFirst(record, fields))
            return found;
    }
    return nullptr;
}

IBDTableIndex* CLQTableData::AddIndex(const char* name, int kind)
{
    RefPtr<IBDTableIndex> index = MakeRef<CLQTableIndex>(name);
    if (!index)
        return nullptr;
    index->SetKind(kind);
    if (VarArrayAddPointer(&m_indexes, index.Get()) < 0)
        return nullptr;
    return index.Leak(); // the array's reference; the caller borrows the index
}

IBDTableIndex* CLQTableData::GetIndex(int position)
{
    return VarArrayGetPointer<IBDTableIndex>(&m_indexes, position);
}

void CLQTableData::RemoveIndex(int position)
{
    IBDTableIndex* index = GetIndex(position);
    if (index == nullptr)
        return;
    (void)VarArrayRemoveAt(&m_indexes, position);
    index->Release();
}

void CLQTableData::RemoveIndexByName(const char* name)
{
    for (int i = 0; i < m_indexes.m_count; ++i) {
        if (StrEqualNoCase(GetIndex(i)->GetName(), name != nullptr ? name : "")) {
            RemoveIndex(i);
            return;
        }
    }
}

void CLQTableData::ReleaseIndexes()
{
    for (int i = 0; i < m_indexes.m_count; ++i)
        GetIndex(i)->Release();
    m_indexes.m_count = 0;
}

void CLQTableData::Clear()
{
    RefreshStatistics(); // while the fields are known, for whoever keeps a statistics record
    FreeAndNull(m_name);
    FreeAndNull(m_title);
    m_fields.Reset();
    RemoveAllRecords();
    const bool hadIndexes = m_indexes.m_count > 0;
    ReleaseIndexes();
    if (hadIndexes)
        Mark();
    VarArrayFree(&m_indexes);
}

void CLQTableData::RemoveAllRecords()
{
    RefreshStatistics(); // for whoever keeps a statistics record
    for (int e = 0; e < m_records.m_count; ++e) {
        IBDRecordData* entry = EntryAt(e);
        if (entry == nullptr)
            continue; // a place in the gap
        if (e < kStatisticsCount)
            static_cast<CLQTableStatistic*>(entry)->Detach();
        else
            LeavePositions(entry);
        entry->Release();
    }
    m_records.m_count = 0;
    m_gap = 0;
    m_positions = CLQRecordPositions{};
    for (int i = 0; i < m_indexes.m_count; ++i)
        GetIndex(i)->RemoveAllEntries();
    VarArrayFree(&m_records);
}

void CLQTableData::OnFieldsAdded(int count)
{
    if (count < 1)
        return;
    const int columnCount = GetColumnCount();
    for (int e = 0; e < m_records.m_count; ++e) {
        if (IBDRecordData* entry = EntryAt(e))
            (void)entry->Widen(columnCount);
    }
}
