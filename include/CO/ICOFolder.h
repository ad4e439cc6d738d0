#pragma once

#include "CO/ICOByteStream.h"

// A folder of the platform's file system. Counted; ICOFileSystem::OpenFolder hands out one
// reference. IsOpen tells whether this object created the directory (or came from a
// folder iterator); reading and writing do nothing; CreateIterator lists the entries as
// they are when it is made; CreateChild makes a file or folder under it.
class ICOFolder : public ICOByteStream
{
public:
    // Later children and time queries use the new path (borrowed, copied); the name and
    // GetPath follow it, and the directory entry is read again.
    virtual void SetPath(const char* path) = 0;

protected:
    virtual ~ICOFolder() = default;
};
