#pragma once

#include <memory>

#include "common/containers/CLQObjectList2.h"
#include "common/containers/CLQObjectList2Iterator.h"

// The entries of a folder as they were when the iterator was made: a ring of file and
// folder objects in the order the system listed them, walked forward only. IsEnd is true
// until First; GetCurrent answers the entry object (an ICOByteStream, borrowed).
class CQXVFolderIterator final : public CLQObjectList2Iterator
{
public:
    // Takes the list; count: its number of entries.
    CQXVFolderIterator(std::unique_ptr<CLQObjectList2> entries, int count);

    void SetForward(bool) override {}
    int GetCount() override { return m_count; }

private:
    int m_count;
};
