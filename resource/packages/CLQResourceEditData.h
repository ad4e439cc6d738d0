#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// One variant's value in a package item: a text, bytes, or both. Type name
// "CLQResourceData", version 1. Counted like every object a property bag holds, so a bag
// and a reader may both let go of it.
class CLQResourceEditData final : public CLQRefCountImpl<CLQResourceEditData, CLQObjectImpl<IQXVObject>>
{
public:
    // Count 1, owned by the creator; no text and no bytes.
    CLQResourceEditData() = default;

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // "CLQResourceData", in any case.
    bool IsKindOf(const char* kind) override;

    // The text, null when none; owned, valid until the text is set again.
    const char* GetText() const { return m_hasText ? m_text.c_str() : nullptr; }
    // A copy of the text; null clears it.
    void SetText(const char* text);
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    friend CLQRefCountImpl;

    ~CLQResourceEditData() = default;

    CLQRefCount m_count{1};
    bool m_hasText = false;
    std::string m_text;
    std::vector<uint8_t> m_bytes;
};
