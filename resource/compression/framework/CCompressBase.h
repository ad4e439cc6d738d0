#pragma once

#include <cstdint>
#include <memory>

#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQCompressNotifier.h"

class ICOByteStream;

// The base of tree compressors: holds a compressor made by name (none for a null or empty
// name) and is its notifier, and walks a folder tree calling a hook per entry. The hooks do
// nothing here. Counted: one reference for the creator.
class CCompressBase : public CLQRefCountImpl<CCompressBase, CLQObjectImpl<IQXVObject>>,
                      public CLQCompressNotifier
{
    friend CLQRefCountImpl<CCompressBase, CLQObjectImpl<IQXVObject>>;

public:
    // The room each folder level has for its path text, terminator included.
    static constexpr int32_t kPathRoom = 8192;

    explicit CCompressBase(const char* compressorName);
    CCompressBase(const CCompressBase&) = delete;
    CCompressBase& operator=(const CCompressBase&) = delete;

    // BeginTree, the tree's entries in iterator order (a folder: EnterFolder, its entries,
    // LeaveFolder; anything without entries: AddFile), EndTree, then the target is closed.
    // An entry whose path would not fit kPathRoom is skipped with everything under it.
    // Both streams are borrowed for the call.
    virtual void CompressTree(ICOByteStream* tree, ICOByteStream* target);
    virtual void BeginTree(ICOByteStream*, ICOByteStream*) {}
    // path: the entry's path from the tree ("a/b"), borrowed for the call.
    virtual void EnterFolder(const char*, ICOByteStream*) {}
    virtual void AddFile(const char*, ICOByteStream*) {}
    virtual void LeaveFolder(const char*, ICOByteStream*) {}
    virtual void EndTree(ICOByteStream*) {}

    void OnOutput(const uint8_t*, int32_t, bool) override {}
    CLQCompress* GetCompressor() { return m_compressor.get(); }

protected:
    virtual ~CCompressBase();

private:
    void WalkFolder(ICOByteStream* folder, const char* path, int32_t pathLength);

    std::unique_ptr<CLQCompress> m_compressor;
    CLQRefCount m_count{1};
};
