#include "form_builder/form/FormFiles.h"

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
constexpr char kTemporarySuffix[] = ".tmp";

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

bool WriteTemporary(IQXVGui* gui, ICOFileSystem* files, const FormFileWrite& write)
{
    const std::string temporary = write.path + kTemporarySuffix;
    RefPtr<ICOFile> file = OpenFormPath(files, temporary, "wb");
    if (!file)
        return false;
    const bool whole = gui->SaveGuiObject(write.seat, file.Get()) == 1;
    file->Close(nullptr, COCloseAction::Keep);
    return whole;
}

void DeleteTemporaries(ICOFileSystem* files, const FormFileWrite* writes, int count)
{
    for (int index = 0; index < count; ++index)
        files->DeleteFile((writes[index].path + kTemporarySuffix).c_str());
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
    for (int index = 0; index < count; ++index) {
        const FormFileWrite& write = writes[index];
        if (write.path.empty() || !CanReplace(files, write.path) || !WriteTemporary(gui, files, write)) {
            DeleteTemporaries(files, writes, count);
            return false;
        }
    }
    bool placed = true;
    for (int index = 0; index < count; ++index) {
        const std::string& path = writes[index].path;
        // A first save has nothing to keep: the rotation's last copy fails and is ignored.
        (void)files->RotateBackups(path.c_str(), kFormBackupSuffix, kFormBackupCount);
        files->DeleteFile(path.c_str());
        placed = files->Rename((path + kTemporarySuffix).c_str(), path.c_str()) && placed;
    }
    return placed;
}
