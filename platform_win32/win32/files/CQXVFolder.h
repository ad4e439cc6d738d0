#pragma once

#include <cstdint>
#include <string>

#include "CO/ICOFolder.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/files/CQFSPathEntry.h"

// A folder of the file system. It reads and writes nothing; it lists its entries, makes
// children and keeps one attachment object for its owner.
class CQXVFolder final : public CLQRefCountImpl<CQXVFolder, CLQObjectImpl<ICOFolder>>
{
public:
    // Created: the constructor creates the directory and IsOpen tells whether it did.
    // Listed: the folder came from an iterator, exists already and counts as open.
    enum class Origin : uint8_t
    {
        Created,
        Listed,
    };

    // Count 1, owned by the creator. mode: the C open mode of its file children.
    CQXVFolder(std::u16string path, std::u16string mode, Origin origin);

    // One attachment whatever the name: borrowed out, a reference of its own kept.
    IQXVObject* GetAttachment(const char*) override { return m_attachment.Get(); }
    void SetAttachment(const char*, IQXVObject* object) override { m_attachment = object; }

    bool IsOpen() override { return m_made; }
    const char* GetFileName() override { return m_path.GetFileName(); }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return m_path.GetPath(); }
    int64_t GetSize() override { return 0; }
    int64_t Tell() override { return 0; }
    void GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess) override;
    void SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                  const CODateTime* lastAccess) override;
    int64_t GetWriteSeconds() override { return m_path.GetWriteSeconds(); }
    // A folder holds no bytes: nothing is read, written or moved.
    uint32_t Read(void*, uint32_t, uint32_t) override { return 0; }
    uint32_t Write(const void*, uint32_t, uint32_t) override { return 0; }
    void Flush() override {}
    void Seek(int64_t) override {}
    void SeekEnd() override {}
    void SeekRelative(int64_t) override {}
    // A CQXVFolderIterator over the entries as they are now.
    IQXVObjectIterator* CreateIterator() override;
    bool IsFolder() override { return true; }
    bool Open(const char*) override { return true; }
    ICOByteStream* CreateChild(const char* name, COChildKind kind) override;
    void Close(const char*, COCloseAction) override {}
    void SetPath(const char* path) override;

private:
    friend CLQRefCountImpl;

    ~CQXVFolder() override = default;

    CLQRefCount m_count{1};
    CQFSPathEntry m_path;
    std::u16string m_mode;
    bool m_made;
    RefPtr<IQXVObject> m_attachment;
};
