#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// One record of a document being saved: a code and its value, a number of the width the
// code gives or a pointer to a zero-terminated text. Pointer-sized, so that texts fit at
// both word sizes.
struct tagGPDocAttribute
{
    int32_t m_code;
    uintptr_t m_value;
};

// Receives a rich-text document as a run of records and writes it out in its own form.
// The order of the operations is part of the contract between separately built libraries.
class IGPDocumentSaver : public IQXVObject
{
public:
    virtual void Begin() = 0;
    // The record and any text it points to are borrowed for the call only.
    virtual void WriteAttribute(const tagGPDocAttribute* attribute) = 0;
    virtual void Flush() = 0;
    virtual void Close() = 0;

protected:
    ~IGPDocumentSaver() = default;
};
