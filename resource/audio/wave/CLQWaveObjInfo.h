#pragma once

#include <cstdint>
#include <vector>

#include "resource/audio/riff/IPAObjectImpl.h"

// An information text chunk ("ICRD", "IENG", "ISFT"): the text, zero-terminated. At most
// kTextLimit bytes are kept and the rest of the chunk is skipped, so a size field of 4 GiB in
// a small file allocates nothing of the kind.
class CLQWaveObjInfo final : public IPAObjectImpl
{
public:
    static constexpr uint32_t kTextLimit = 64 * 1024;

    CLQWaveObjInfo() = default;

    void OnBegin() override;
    bool Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor) override;
    IPAObject* NewInstance() const override;

    // The text read so far; "" before the chunk begins.
    const char* GetText() const { return m_text.empty() ? "" : m_text.data(); }

private:
    std::vector<char> m_text; // the kept bytes and a 0
    uint32_t m_kept = 0;      // text bytes stored
    uint64_t m_passed = 0;    // content bytes passed, kept or skipped
};
