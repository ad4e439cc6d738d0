#include "gui/toolkit/bases/TextFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "GP/IGPResource.h"
#include "common/object/RefPtr.h"

namespace {

// Reads and writes go in pieces a 32-bit item count can name.
constexpr size_t kTextFilePiece = size_t{1} << 30;
// The first buffer holds this much at most; it doubles as the bytes come.
constexpr size_t kTextFileFirstRoom = size_t{1} << 16;

bool TextFilePathFits(const char* path)
{
    return path != nullptr && path[0] != '\0' && strnlen(path, kTextFilePathRoom) < kTextFilePathRoom;
}

RefPtr<ICOFile> OpenTextFile(ICOFileSystem* files, const char* path, const char* mode)
{
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(files->OpenFile(path, mode, COFileLife::Kept));
    if (file && !file->IsOpen())
        file.Reset();
    return file;
}

} // namespace

// The manager writes at most kGPResourcePathBuffer bytes; it may also answer the id itself
// (one holding ':' or naming a file as given), which is copied when it fits.
bool ResolveTextFilePath(IGPResource* resource, const char* pathId, char* path)
{
    static_assert(kTextFilePathRoom >= kGPResourcePathBuffer, "the manager's paths fit the room");
    if (resource == nullptr || pathId == nullptr || path == nullptr)
        return false;
    std::memset(path, 0, kTextFilePathRoom);
    const char* resolved = resource->ResolveDocumentPath(pathId, path);
    if (resolved == path)
        return path[0] != '\0';
    if (!TextFilePathFits(resolved))
        return false;
    std::memcpy(path, resolved, std::strlen(resolved) + 1);
    return true;
}

// The buffer grows with the bytes actually read, up to the reported size: a size read
// literally would have a huge or shrinking file allocate what it never fills, or write past
// a buffer made for less.
bool ReadWholeTextFile(ICOFileSystem* files, const char* path, std::unique_ptr<char[]>* text, size_t* length)
{
    if (files == nullptr || text == nullptr || length == nullptr || !TextFilePathFits(path))
        return false;
    RefPtr<ICOFile> file = OpenTextFile(files, path, "rb");
    if (!file)
        return false;
    const int64_t reported = file->GetSize();
    if (reported < 0) {
        file->Close(nullptr, COCloseAction::Keep);
        return false;
    }
    const uint64_t size = static_cast<uint64_t>(reported);
    size_t room = static_cast<size_t>(std::min<uint64_t>(size, kTextFileFirstRoom));
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[room + 1]);
    size_t read = 0;
    while (buffer && read < size) {
        if (read == room) {
            const size_t grown =
                static_cast<size_t>(std::min<uint64_t>(size, std::min<uint64_t>(room, SIZE_MAX / 4) * 2));
            std::unique_ptr<char[]> larger(grown > room ? new (std::nothrow) char[grown + 1] : nullptr);
            if (larger)
                std::memcpy(larger.get(), buffer.get(), read);
            buffer = std::move(larger);
            room = grown;
            continue;
        }
        const size_t piece = std::min(room - read, kTextFilePiece);
        const uint32_t got = file->Read(buffer.get() + read, 1, static_cast<uint32_t>(piece));
        read += got;
        if (got < piece)
            break;
    }
    file->Close(nullptr, COCloseAction::Keep);
    if (!buffer)
        return false;
    buffer[read] = '\0';
    *text = std::move(buffer);
    *length = read;
    return true;
}

bool WriteWholeTextFile(ICOFileSystem* files, const char* path, const char* bytes, size_t length)
{
    if (files == nullptr || (bytes == nullptr && length != 0) || !TextFilePathFits(path))
        return false;
    RefPtr<ICOFile> file = OpenTextFile(files, path, "wb");
    if (!file)
        return false;
    size_t written = 0;
    while (written < length) {
        const size_t piece = std::min(length - written, kTextFilePiece);
        const uint32_t put = file->Write(bytes + written, 1, static_cast<uint32_t>(piece));
        written += put;
        if (put < piece)
            break;
    }
    file->Close(nullptr, COCloseAction::Keep);
    return written == length;
}
