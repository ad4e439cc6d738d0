/*
 * Walks a folder tree depth first and turns it into hook calls, which derived classes override to
 * do the work. CompressTree brackets the walk with BeginTree and EndTree and closes the target
 * last, so EndTree can still write to it. WalkFolder calls itself for each entry that yields an
 * iterator of its own.
 */
#include "resource/compression/framework/CCompressBase.h"

#include <cstring>
#include <new>

#include "CO/ICOByteStream.h"
#include "QXV/IQXVObjectIterator.h"
#include "resource/compression/framework/CodecFactory.h"

CCompressBase::CCompressBase(const char* compressorName)
{
    if (compressorName != nullptr && compressorName[0] != '\0') {
        m_compressor.reset(CreateCompressor(compressorName));
        // The compressor only borrows this pointer; it stays valid because this object owns the
        // compressor.
        if (m_compressor != nullptr)
            m_compressor->SetNotifier(this);
    }
}

CCompressBase::~CCompressBase() = default;

void CCompressBase::CompressTree(ICOByteStream* tree, ICOByteStream* target)
{
    BeginTree(tree, target);
    // Without a tree the begin and end hooks still run and the target is still closed.
    if (tree != nullptr)
        WalkFolder(tree, "", 0);
    EndTree(target);
    if (target != nullptr)
        target->Close(nullptr, COCloseAction::Keep);
}

void CCompressBase::WalkFolder(ICOByteStream* folder, const char* path, int32_t pathLength)
{
    IQXVObjectIterator* entries = folder->CreateIterator();
    if (entries == nullptr)
        return;
    // Each level has its own copy of the path, so the hooks see it whole.
    std::unique_ptr<char[]> own(new (std::nothrow) char[kPathRoom]);
    if (own == nullptr) {
        entries->Destroy();
        return;
    }
    for (entries->First(0); !entries->IsEnd(0); entries->Next()) {
        // Folder iterators hold their entries as objects.
        auto* entry = static_cast<ICOByteStream*>(static_cast<IQXVObject*>(entries->GetCurrent()));
        if (entry == nullptr)
            continue;
        const char* name = entry->GetFileName();
        size_t nameLength = name != nullptr ? std::strlen(name) : 0;
        // The separator counts only below the top level: "a" and "b" give 1 + 1 + 1 = 3 for "a/b",
        // while a top entry gets no leading slash. The check below adds the terminator, so 8191
        // characters is the longest path.
        size_t length = size_t(pathLength) + (pathLength > 0 ? 1 : 0) + nameLength;
        // Skipped, never cut: a cut path would name another entry.
        if (length + 1 > size_t(kPathRoom))
            continue;
        std::memcpy(own.get(), path, size_t(pathLength));
        size_t at = size_t(pathLength);
        if (pathLength > 0)
            own[at++] = '/';
        std::memcpy(own.get() + at, name, nameLength);
        own[length] = '\0';
        // Made only to tell a folder from a file; the recursive call creates its own.
        IQXVObjectIterator* inner = entry->CreateIterator();
        if (inner == nullptr) {
            AddFile(own.get(), entry);
            continue;
        }
        inner->Destroy();
        EnterFolder(own.get(), entry);
        WalkFolder(entry, own.get(), int32_t(length));
        LeaveFolder(own.get(), entry);
    }
    entries->Destroy();
}
