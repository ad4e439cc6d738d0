#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A type record: a byte string with a capacity, and the records it was built from. Its first
// byte is its kind: the data kind number of a plain type, 2 for an array, 3 for a pointer.
// An array record goes on with its element record and a 32-bit element count; a pointer
// record with the record pointed to. Appending stops silently at the capacity.
class CCPCompTypeDAGNode
{
public:
    explicit CCPCompTypeDAGNode(uint32_t capacity) : m_capacity(capacity) {}

    void Append(const void* bytes, uint32_t count);
    void AppendRecord(const CCPCompTypeDAGNode& source);
    uint32_t GetCapacity() const { return m_capacity; }
    const std::vector<int8_t>& GetBytes() const { return m_bytes; }
    // Shorter records first, then byte by byte as signed bytes.
    static int Compare(const CCPCompTypeDAGNode& a, const CCPCompTypeDAGNode& b);

private:
    uint32_t m_capacity;
    std::vector<int8_t> m_bytes;
    std::vector<const CCPCompTypeDAGNode*> m_sources; // not owned: records of the index
};

// The process-wide index of type records, made on first use: buckets by capacity (capped at
// 1024), each kept sorted by CCPCompTypeDAGNode::Compare. The user-interface thread only.
class CCPCompTypeDAGIndex
{
public:
    static constexpr uint32_t kBucketCount = 1025;

    // The index, made on first call; null when memory runs out.
    static CCPCompTypeDAGIndex* Get();
    // Frees the index and every record in it.
    static void Release();

    // The plain record of the kind: an equal record already in the index, else a new one.
    // Borrowed; null when memory runs out.
    CCPCompTypeDAGNode* InternPlain(int32_t kind);
    // Files the record (owned by the index from now on) and answers it, borrowed.
    CCPCompTypeDAGNode* Add(std::unique_ptr<CCPCompTypeDAGNode> record);
    // Takes the record out of the index and frees it; nothing for a record not in it.
    void Remove(const CCPCompTypeDAGNode* record);

private:
    std::vector<std::unique_ptr<CCPCompTypeDAGNode>>& BucketOf(const CCPCompTypeDAGNode& record);

    std::vector<std::vector<std::unique_ptr<CCPCompTypeDAGNode>>> m_buckets{kBucketCount};
};
