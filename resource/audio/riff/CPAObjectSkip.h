#pragma once

#include <cstdint>

#include "resource/audio/riff/IPAObjectImpl.h"

// A chunk whose content is passed over without being read: what the piece holds of it is
// stepped over, the rest goes to the cursor's skip for the reader's caller to seek past.
class CPAObjectSkip : public IPAObjectImpl
{
public:
    CPAObjectSkip() = default;

    bool Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor) override;
    IPAObject* NewInstance() const override;

    // Where the content began, counted as the reader's total; valid once consumed.
    uint64_t GetContentOffset() const { return m_contentOffset; }

private:
    uint64_t m_contentOffset = 0;
};
