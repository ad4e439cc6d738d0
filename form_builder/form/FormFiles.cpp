#include "form_builder/form/FormFiles.h"

#include <cstring>

#include "CO/COFileInfo.h"
#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "GP/IGPResource.h"
#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "common/object/RefPtr.h"

namespace {

constexpr size_t kFormIdLength = 22;
// The data path is formatted into a buffer of this size.
constexpr size_t kFormPathBuffer = 8192;

bool IsIdCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-';
}

RefPtr<ICOFile> OpenFormPath(ICOFileSystem* files, const std::string& path, const char* mode)
{
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(files->OpenFile(path.c_str(), mode, COFileLife::Kept));
    if (file && !file->IsOpen())
        return {};
    return file;
}

// A form file that exists must be writable in place, else the save would replace a file
// the user protected.
bool CanReplace(ICOFileSystem* files, const std::string& path)
{
    if (!files->Exists(path.c_str()))
        return true;
    RefPtr<ICOFile> probe = OpenFormPath(files, path, "r+b");
    if (!probe)
        return false;
    probe->Close(nullptr, COCloseAction::Keep);
    return true;
}

// The file's size on disk; -1 when it has none.
int64_t SizeOnDisk(ICOFileSystem* files, const std::string& path)
{
    COFileInfo info{};
    return files->GetFileInfo(path.c_str(), &info) ? info.size : -1;
}

int64_t WriteSeconds(ICOFileSystem* files, const std::string& path)
{
    COFileInfo info{};
    return files->GetFileInfo(path.c_str(), &info) ? info.lastWrite : -1;
}

// Whether the path is gone afterwards, deleted now or missing already.
bool DeleteIfThere(ICOFileSystem* files, const std::string& path)
{
    if (!files->Exists(path.c_str()))
        return true;
    (void)files->DeleteFile(path.c_str()); // the check below is what counts
    return !files->Exists(path.c_str());
}

// The tree into path + ".part", checked whole on disk, then renamed to path + ".tmp".
bool WriteTemporary(IQXVGui* gui, ICOFileSystem* files, const FormFileWrite& write)
{
    const std::string part = write.path + kFormPartSuffix;
    const std::string temporary = write.path + kFormTemporarySuffix;
    RefPtr<ICOFile> file = OpenFormPath(files, part, "wb");
    if (!file)
        return false;
    const bool saved = gui->SaveGuiObject(write.seat, file.Get()) == 1;
    // The writer started at 0, so its position is the count of bytes it wrote; the
    // platform's files buffer, and only the size on disk after closing shows they arrived.
    const int64_t written = file->Tell();
    file->Close(nullptr, COCloseAction::Keep);
    file.Reset();
    return saved && written > 0 && SizeOnDisk(files, part) == written && DeleteIfThere(files, temporary) &&
           files->Rename(part.c_str(), temporary.c_str());
}

void DeleteUnplaced(ICOFileSystem* files, const FormFileWrite* writes, int count)
{
    for (int index = 0; index < count; ++index) {
        (void)DeleteIfThere(files, writes[index].path + kFormPartSuffix);
        (void)DeleteIfThere(files, writes[index].path + kFormTemporarySuffix);
    }
}

bool SameBytes(ICOFileSystem* files, const std::string& first, const std::string& second)
{
    const int64_t size = SizeOnDisk(files, first);
    if (size < 0 || size != SizeOnDisk(files, second))
        return false;
    RefPtr<ICOFile> a = OpenFormPath(files, first, "rb");
    RefPtr<ICOFile> b = OpenFormPath(files, second, "rb");
    if (!a || !b)
        return false;
    char left[4096];
    char right[4096];
    bool same = true;
    for (;;) {
        const uint32_t readA = a->Read(left, 1, sizeof left);
        const uint32_t readB = b->Read(right, 1, sizeof right);
        if (readA != readB || std::memcmp(left, right, readA) != 0) {
            same = false;
            break;
        }
        if (readA < sizeof left)
            break;
    }
    a->Close(nullptr, COCloseAction::Keep);
    b->Close(nullptr, COCloseAction::Keep);
    return same;
}

// Who places a ".tmp": a save, which always keeps the file it replaces, or the finishing of
// a placing cut short, which may have rotated the backups already.
enum class Placing
{
    Save,
    Finish,
};

// Rotates the backups when the file is still there, then puts the whole ".tmp" in the file's
// place. A finishing skips the rotation when ".bak" already holds the file's bytes: a placing
// cut short after its rotation must not push the same copy down twice. A save rotates even
// then, since an unchanged file (a caption the change left alone) is kept at every save.
bool PlaceTemporary(ICOFileSystem* files, const std::string& path, Placing placing)
{
    const std::string temporary = path + kFormTemporarySuffix;
    const std::string backup = path + kFormBackupSuffix;
    if (files->Exists(path.c_str()) && (placing == Placing::Save || !SameBytes(files, path, backup))) {
        // A first save has nothing to keep: the rotation's last copy fails and is ignored.
        (void)files->RotateBackups(path.c_str(), kFormBackupSuffix, kFormBackupCount);
    }
    return DeleteIfThere(files, path) && files->Rename(temporary.c_str(), path.c_str());
}

// Whether the paths hold an unfinished placing (note [form file replacement]).
bool IsPlacingUnfinished(ICOFileSystem* files, const std::string* paths, int count)
{
    if (count <= 0 || !files->Exists((paths[count - 1] + kFormTemporarySuffix).c_str()))
        return false;
    for (int index = 0; index < count; ++index) {
        const std::string temporary = paths[index] + kFormTemporarySuffix;
        if (files->Exists(temporary.c_str()) && files->Exists(paths[index].c_str()) &&
            WriteSeconds(files, temporary) < WriteSeconds(files, paths[index]))
            return false;
    }
    return true;
}

} // namespace

bool IsFormFileId(const char* id)
{
    if (id == nullptr)
        return false;
    size_t length = 0;
    for (; id[length] != '\0'; ++length) {
        if (length >= kFormIdLength || !IsIdCharacter(id[length]))
            return false;
    }
    return length == kFormIdLength;
}

std::string FormFilePath(IGPResource* resource, const char* id, const char* suffix)
{
    if (resource == nullptr || !IsFormFileId(id))
        return {};
    char buffer[kFormPathBuffer] = {};
    const char* path = resource->GetDataPath(id, buffer);
    if (path == nullptr || path[0] == '\0')
        return {};
    return std::string(path) + (suffix != nullptr ? suffix : "");
}

bool WriteFormFiles(IQXVGui* gui, ICOFileSystem* files, const FormFileWrite* writes, int count)
{
    if (gui == nullptr || files == nullptr || writes == nullptr)
        return false;
    std::vector<std::string> paths;
    for (int index = 0; index < count; ++index)
        paths.push_back(writes[index].path);
    // A whole save left behind is placed before a newer one takes the ".tmp" names.
    (void)FinishFormFiles(files, paths.data(), count);
    for (int index = 0; index < count; ++index) {
        const FormFileWrite& write = writes[index];
        if (write.path.empty() || !CanReplace(files, write.path) || !WriteTemporary(gui, files, write)) {
            DeleteUnplaced(files, writes, count);
            return false;
        }
    }
    bool placed = true;
    for (int index = 0; index < count; ++index)
        placed = PlaceTemporary(files, writes[index].path, Placing::Save) && placed;
    return placed;
}

bool FinishFormFiles(ICOFileSystem* files, const std::string* paths, int count)
{
    if (files == nullptr || paths == nullptr || !IsPlacingUnfinished(files, paths, count))
        return false;
    for (int index = 0; index < count; ++index) {
        if (files->Exists((paths[index] + kFormTemporarySuffix).c_str()))
            (void)PlaceTemporary(files, paths[index], Placing::Finish);
    }
    return true;
}

std::vector<std::string> ChooseFormSources(ICOFileSystem* files, const std::string* paths, int count,
                                           bool* fromTemporary)
{
    std::vector<std::string> sources(paths, paths + (paths != nullptr && count > 0 ? count : 0));
    if (fromTemporary != nullptr)
        *fromTemporary = false;
    if (files == nullptr || !IsPlacingUnfinished(files, sources.data(), static_cast<int>(sources.size())))
        return sources;
    for (std::string& source : sources) {
        const std::string temporary = source + kFormTemporarySuffix;
        if (files->Exists(temporary.c_str())) {
            source = temporary;
            if (fromTemporary != nullptr)
                *fromTemporary = true;
        }
    }
    return sources;
}
