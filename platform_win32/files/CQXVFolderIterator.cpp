/*
 * Takes over a ready entry list and walks it forward, keeping its count.
 */
#include "platform_win32/files/CQXVFolderIterator.h"

CQXVFolderIterator::CQXVFolderIterator(std::unique_ptr<CLQObjectList2> entries, int count)
    : CLQObjectList2Iterator(entries.release(), ListOwnership::Owned, ListDirection::Forward), m_count(count)
{
}
