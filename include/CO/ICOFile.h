#pragma once

#include "CO/ICOByteStream.h"

// A file of the platform's file system: a C runtime stream opened from its path. Counted;
// ICOFileSystem::OpenFile hands out one reference. CreateChild makes the sibling file
// path + "." + name (see ICOByteStream::CreateChild); CreateIterator answers null.
class ICOFile : public ICOByteStream
{
public:
    // Later opens and time queries use the new path (borrowed, copied); the name, extension
    // and GetPath follow it, and the directory entry is read again. An open stream stays
    // open on the old file until Close.
    virtual void SetPath(const char* path) = 0;

protected:
    virtual ~ICOFile() = default;
};
