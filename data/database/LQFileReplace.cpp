#include "data/database/LQFileReplace.h"

#include "CO/COFileInfo.h"
#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "common/object/RefPtr.h"

namespace {

constexpr uint32_t kReadStep = 64 * 1024;
constexpr int64_t kLargestFirstStep = 256 * 1024 * 1024;

const std::string kTemporarySuffix = ".tmp";
const std::string kNewSuffix = ".new";

// The file's size on disk; -1 when it has none.
int64_t SizeOnDisk(ICOFileSystem* files, const std::string& path)
{
    COFileInfo info{};
    return files->GetFileInfo(path.c_str(), &info) ? info.size : -1;
}

// Whether the path is gone afterwards, deleted now or missing already.
bool DeleteIfThere(ICOFileSystem* files, const std::string& path)
{
    if (!files->Exists(path.c_str()))
        return true;
    (void)files->DeleteFile(path.c_str()); // the check below is what counts
    return !files->Exists(path.c_str());
}

// Writes the bytes in one write through a file opened with the mode, and checks that the
// file then has the size it should.
bool WriteChecked(ICOFileSystem* files, const std::string& path, const char* mode, const std::string& bytes,
                  int64_t expectedSize)
{
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(files->OpenFile(path.c_str(), mode, COFileLife::Kept));
    if (!file || !file->IsOpen())
        return false;
    const auto size = static_cast<uint32_t>(bytes.size());
    const bool written = size == 0 || file->Write(bytes.data(), 1, size) == size;
    file->Close(nullptr, COCloseAction::Keep);
    file.Reset();
    return written && SizeOnDisk(files, path) == expectedSize;
}

} // namespace

FileReadOutcome ReadWholeFile(ICOFileSystem* files, const std::string& path, std::string& bytes)
{
    bytes.clear();
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(files->OpenFile(path.c_str(), "rb", COFileLife::Kept));
    if (!file)
        return FileReadOutcome::NoFileObject;
    if (!file->IsOpen())
        return FileReadOutcome::Missing;
    // The size is only a hint: a first step of the whole file spares the copies of a
    // growing buffer, and a file that grew meanwhile is read on in steps.
    const int64_t size = file->GetSize();
    uint32_t step = size > 0 && size < kLargestFirstStep ? static_cast<uint32_t>(size) + 1 : kReadStep;
    for (;;) {
        const size_t start = bytes.size();
        bytes.resize(start + step);
        const uint32_t read = file->Read(bytes.data() + start, 1, step);
        bytes.resize(start + read);
        if (read < step)
            break;
        step = kReadStep;
    }
    file->Close(nullptr, COCloseAction::Keep);
    return FileReadOutcome::Read;
}

bool ReplaceFile(ICOFileSystem* files, const std::string& path, const std::string& bytes)
{
    // A .new left behind is the file's committed content: deleting it below as stale
    // would lose it if a later step failed.
    if (!RecoverFile(files, path))
        return false;
    const std::string temporary = path + kTemporarySuffix;
    const std::string complete = path + kNewSuffix;
    if (!WriteChecked(files, temporary, "wb", bytes, static_cast<int64_t>(bytes.size()))) {
        (void)DeleteIfThere(files, temporary);
        return false;
    }
    if (!DeleteIfThere(files, complete) || !files->Rename(temporary.c_str(), complete.c_str())) {
        (void)DeleteIfThere(files, temporary);
        return false;
    }
    if (!DeleteIfThere(files, path)) {
        (void)DeleteIfThere(files, complete); // back to the old content
        return false;
    }
    // From here the new content is the file's: a failed rename is finished by RecoverFile,
    // which every read and write does first.
    (void)files->Rename(complete.c_str(), path.c_str());
    return true;
}

bool AppendToFile(ICOFileSystem* files, const std::string& path, const std::string& bytes)
{
    // Appended to a file that a .new is still to replace, the bytes would be lost.
    if (files->Exists((path + kNewSuffix).c_str()) && !RecoverFile(files, path))
        return false;
    const int64_t before = SizeOnDisk(files, path);
    return WriteChecked(files, path, "a+b", bytes,
                        (before < 0 ? 0 : before) + static_cast<int64_t>(bytes.size()));
}

bool RecoverFile(ICOFileSystem* files, const std::string& path)
{
    const std::string complete = path + kNewSuffix;
    if (files->Exists(complete.c_str()) && DeleteIfThere(files, path))
        (void)files->Rename(complete.c_str(), path.c_str()); // a failure leaves it for the next try
    (void)DeleteIfThere(files, path + kTemporarySuffix);
    return !files->Exists(complete.c_str());
}
