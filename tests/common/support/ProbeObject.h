#pragma once

#include <functional>
#include <string>

#include "CO/ICOByteStream.h"
#include "common/object/CLQObjectImpl.h"

// What a ProbeObject did, kept outside it so a test can read it after the object is gone.
struct ProbeRecord
{
    int count = 1; // the test's reference
    bool deleted = false;
    int merges = 0; // MergeFrom calls
    IQXVObject* mergedFrom = nullptr;
    std::string text = "probe";         // what WriteText writes
    ProbeRecord* cloneRecord = nullptr; // Clone makes a probe on this record; null: no clone
    std::function<void()> onDelete;     // called once the probe is deleted, when set
};

// A counted object that records its count, MergeFrom and Clone calls in a ProbeRecord and
// deletes itself when the count reaches 0. Made with count 1, the test's reference.
class ProbeObject final : public CLQObjectImpl<IQXVObject>
{
public:
    explicit ProbeObject(ProbeRecord& record) : m_record(record) {}

    void AddRef() override { ++m_record.count; }
    int Release() override
    {
        const int remaining = --m_record.count;
        if (remaining == 0) {
            ProbeRecord& record = m_record;
            record.deleted = true;
            delete this;
            if (record.onDelete)
                record.onDelete();
        }
        return remaining;
    }
    void MergeFrom(IQXVObject* other) override
    {
        ++m_record.merges;
        m_record.mergedFrom = other;
    }
    IQXVObject* Clone(uint32_t) override
    {
        return m_record.cloneRecord != nullptr ? new ProbeObject(*m_record.cloneRecord) : nullptr;
    }
    void WriteText(ICOByteStream* output, uint32_t) override
    {
        output->Write(m_record.text.data(), 1, static_cast<uint32_t>(m_record.text.size()));
    }
    bool IsEqual(IQXVObject* other) override { return other == this; }

private:
    ~ProbeObject() = default;

    ProbeRecord& m_record;
};
