#pragma once

#include <cstdint>

#include "CO/CODateTime.h"
#include "QXV/IQXVObject.h"

class IQXVObjectIterator;

// What CreateChild makes under a folder.
enum class COChildKind : uint8_t
{
    File = 0,
    Folder = 1,
};

// What Close does with the underlying file.
enum class COCloseAction : uint8_t
{
    Keep = 0,
    Delete = 1, // the file is removed after closing
};

// The one interface through which every library reads and writes bytes: files and folders
// of the platform's file system, memory streams, and whatever a reader is handed. Streams
// are counted: whoever creates one owns one reference. A stream belongs to one thread at a
// time. No operation says why it failed; a short Read or Write count is the only sign.
// The order of the operations is part of the contract between separately built libraries.
class ICOByteStream : public IQXVObject
{
public:
    // True when the stream can be read or written now.
    virtual bool IsOpen() = 0;
    // The last component of the path; "" when the path has no separator. The text belongs to
    // the stream and stays valid until its path changes or it is released.
    virtual const char* GetFileName() = 0;
    // The text after the last "." of the file name; "" when there is none or for a folder.
    // Owned by the stream, as GetFileName.
    virtual const char* GetExtension() = 0;
    // The full path, UTF-8. Owned by the stream, as GetFileName.
    virtual const char* GetPath() = 0;
    // The size in bytes; 0 for a folder.
    virtual int64_t GetSize() = 0;
    // The current position from the start.
    virtual int64_t Tell() = 0;
    // Fills the caller's records with the last write, creation and last access times; a null
    // record is skipped.
    virtual void GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess) = 0;
    // Sets the three times from records borrowed for the call.
    virtual void SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                          const CODateTime* lastAccess) = 0;
    // The last write time in seconds since 1970-01-01 00:00 UTC.
    virtual int64_t GetWriteSeconds() = 0;
    // Reads whole items into the caller's buffer; answers the number of items read, 0 when the
    // stream is not open.
    virtual uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) = 0;
    // Writes whole items from data borrowed for the call; answers the number of items written,
    // 0 when the stream is not open.
    virtual uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) = 0;
    // Pushes buffered bytes out.
    virtual void Flush() = 0;
    // Moves to the offset from the start.
    virtual void Seek(int64_t offset) = 0;
    virtual void SeekEnd() = 0;
    // Moves by the offset from the current position; 0 does nothing.
    virtual void SeekRelative(int64_t offset) = 0;
    // A new iterator over the entries of a folder, owned by the caller, who frees it with
    // Destroy; null for a stream without entries.
    virtual IQXVObjectIterator* CreateIterator() = 0;
    virtual bool IsFolder() = 0;
    // Opens with a C open mode ("rb", "wb", "ab", "r+b", "a+b"), borrowed for the call. A null
    // or empty mode means the kept mode (given when the stream was made, or by the last Close
    // that gave one); a given mode serves this opening only. True when the stream is open
    // afterwards, also when it was open already.
    virtual bool Open(const char* mode) = 0;
    // A new stream with one reference owned by the caller; null when it cannot be made.
    // Under a folder: the file or folder name (borrowed) in it, a file opened with the
    // folder's mode, a folder created. From a file: the sibling file path + "." + name
    // (kind ignored) opened with this file's last mode, temporary exactly when this file
    // is not.
    virtual ICOByteStream* CreateChild(const char* name, COChildKind kind) = 0;
    // Closes. A given mode (borrowed, copied) becomes the one the next Open without a mode
    // uses.
    virtual void Close(const char* mode, COCloseAction action) = 0;

protected:
    ~ICOByteStream() = default;
};
