#pragma once

#include <cstdint>

#include "resource/documents/CLQDocBase.h"

// The PDF recogniser: claims a PDF file by its first line and the trailer at its end, so
// that no later reader takes it, but builds no document: a PDF loads as null.
class CLQDocPDF final : public CLQDocBase
{
public:
    CLQDocPDF() = default;
    explicit CLQDocPDF(int64_t offset) : m_offset(offset) {}

    CLQDocBase* CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t* tail,
                                 int32_t tailLength) override;

    // The cross-reference offset read from the trailer; 0 in the prototype.
    int64_t GetOffset() const { return m_offset; }

protected:
    ~CLQDocPDF() override = default;

    // Nothing of the content is read: the first piece ends the pulling.
    void OnData(const uint8_t*, int32_t) override { FinishPulling(); }

private:
    int64_t m_offset = 0;
};
