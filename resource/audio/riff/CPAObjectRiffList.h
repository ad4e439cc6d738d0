#pragma once

#include "resource/audio/riff/CPAObjectBox.h"

// A "LIST" chunk: it reads its 4-byte list type (INFO, for example), and the sub-chunks that
// follow become its children. Its type bytes are not accounted for, so it stays the current
// container to the end of the data.
class CPAObjectRiffList final : public CPAObjectBox
{
public:
    CPAObjectRiffList() : CPAObjectBox(4) {}

    IPAObject* NewInstance() const override;
    // The list type as an identifier; 0 until read.
    uint32_t GetListType() const;
};
