/*
 * Holds byte-string records in one process-wide index, which owns them in buckets chosen by
 * capacity and sorted by Compare. InternPlain returns the existing record when an equal one is
 * held, while Add inserts without looking for an equal. The search relies on the sort order, so a
 * record's bytes must not change once it is in a bucket.
 */
#include "resource/forms/program/CCPCompTypeDAGIndex.h"

#include <algorithm>
#include <new>

namespace {

std::unique_ptr<CCPCompTypeDAGIndex>& TheIndex()
{
    static std::unique_ptr<CCPCompTypeDAGIndex> index;
    return index;
}

// Room of a plain record: its kind byte.
constexpr uint32_t kPlainCapacity = 1;

} // namespace

void CCPCompTypeDAGNode::Append(const void* bytes, uint32_t count)
{
    const auto* first = static_cast<const int8_t*>(bytes);
    // Bytes beyond the capacity are dropped: with capacity 4 and 3 bytes held, appending 5 copies
    // one.
    const uint32_t room = m_capacity - static_cast<uint32_t>(m_bytes.size());
    m_bytes.insert(m_bytes.end(), first, first + std::min(count, room));
}

void CCPCompTypeDAGNode::AppendRecord(const CCPCompTypeDAGNode& source)
{
    Append(source.m_bytes.data(), static_cast<uint32_t>(source.m_bytes.size()));
    m_sources.push_back(&source);
}

int CCPCompTypeDAGNode::Compare(const CCPCompTypeDAGNode& a, const CCPCompTypeDAGNode& b)
{
    // Length decides before content, so {9} sorts ahead of {1, 2}.
    if (a.m_bytes.size() != b.m_bytes.size())
        return a.m_bytes.size() < b.m_bytes.size() ? -1 : 1;
    for (size_t k = 0; k < a.m_bytes.size(); ++k) {
        if (a.m_bytes[k] != b.m_bytes[k])
            return a.m_bytes[k] < b.m_bytes[k] ? -1 : 1;
    }
    return 0;
}

CCPCompTypeDAGIndex* CCPCompTypeDAGIndex::Get()
{
    std::unique_ptr<CCPCompTypeDAGIndex>& index = TheIndex();
    if (!index)
        index.reset(new (std::nothrow) CCPCompTypeDAGIndex());
    return index.get();
}

void CCPCompTypeDAGIndex::Release()
{
    // Destroys every record still held, so pointers handed out earlier dangle; the next Get starts
    // an empty index.
    TheIndex().reset();
}

std::vector<std::unique_ptr<CCPCompTypeDAGNode>>&
CCPCompTypeDAGIndex::BucketOf(const CCPCompTypeDAGNode& record)
{
    // Capacities from kBucketCount - 1 upwards share the last bucket.
    return m_buckets[std::min(record.GetCapacity(), kBucketCount - 1)];
}

namespace {

auto LowerBound(std::vector<std::unique_ptr<CCPCompTypeDAGNode>>& bucket, const CCPCompTypeDAGNode& record)
{
    return std::lower_bound(
        bucket.begin(), bucket.end(), record,
        [](const std::unique_ptr<CCPCompTypeDAGNode>& held, const CCPCompTypeDAGNode& key) {
            return CCPCompTypeDAGNode::Compare(*held, key) < 0;
        });
}

} // namespace

CCPCompTypeDAGNode* CCPCompTypeDAGIndex::InternPlain(int32_t kind)
{
    auto record = std::make_unique<CCPCompTypeDAGNode>(kPlainCapacity);
    const auto kindByte = static_cast<int8_t>(kind);
    record->Append(&kindByte, 1);
    auto& bucket = BucketOf(*record);
    const auto at = LowerBound(bucket, *record);
    if (at != bucket.end() && CCPCompTypeDAGNode::Compare(**at, *record) == 0)
        return at->get();
    return bucket.insert(at, std::move(record))->get();
}

CCPCompTypeDAGNode* CCPCompTypeDAGIndex::Add(std::unique_ptr<CCPCompTypeDAGNode> record)
{
    if (!record)
        return nullptr;
    auto& bucket = BucketOf(*record);
    // std::move is only a cast here, so LowerBound can still read the record whichever argument is
    // evaluated first. Later insertions move the owning pointers, not the nodes, so the returned
    // address stays valid until removal.
    return bucket.insert(LowerBound(bucket, *record), std::move(record))->get();
}

void CCPCompTypeDAGIndex::Remove(const CCPCompTypeDAGNode* record)
{
    if (record == nullptr)
        return;
    auto& bucket = BucketOf(*record);
    // Searched by address, since equal records may stand side by side and only this one must go.
    const auto held =
        std::find_if(bucket.begin(), bucket.end(),
                     [record](const std::unique_ptr<CCPCompTypeDAGNode>& r) { return r.get() == record; });
    if (held != bucket.end())
        bucket.erase(held);
}
