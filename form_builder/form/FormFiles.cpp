#include "form_builder/form/FormFiles.h"

#include <charconv>
#include <cstring>
#include <sstream>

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

// note [rotation journal]
// A rotation copies seven slots down, oldest first: ".bak4" over ".bak5", and so on to the
// form file over ".bak" (ICOFileSystem::RotateBackups). Cut in between, the slots hold one
// copy twice, and which one cannot be told from the slots alone: a save keeps an unchanged
// file at every save, so equal neighbours are common. Before the rotation each slot's size
// and FNV-1a hash go into path + ".rot"; finishing a placing cut short runs the rotation's
// copies again in their order, each only where its target does not yet hold what its source
// held when the journal was written. A source still holds that until the next copy of the
// rotation overwrites it, and a copy that has run leaves its target equal to it, so each
// copy runs exactly once whatever the cut. A journal without its closing line was cut while
// it was written, before the rotation began; one without a ".tmp" beside it belongs to a
// placing that ended, and the next save removes it before it writes.

// The slots of a rotation: the file, ".bak", then ".bak1" to ".bak5".
constexpr int kRotationSlots = kFormBackupCount + 2;
constexpr char kJournalHead[] = "rotation";
constexpr char kJournalEnd[] = "end";

struct SlotPrint
{
    bool present = false;
    int64_t size = 0;
    uint64_t hash = 0;

    bool operator==(const SlotPrint& other) const
    {
        return present == other.present && (!present || (size == other.size && hash == other.hash));
    }
};

std::string SlotPath(const std::string& path, int slot)
{
    if (slot == 0)
        return path;
    return path + kFormBackupSuffix + (slot == 1 ? std::string() : std::to_string(slot - 1));
}

SlotPrint PrintOf(ICOFileSystem* files, const std::string& path)
{
    SlotPrint print;
    RefPtr<ICOFile> file = files->Exists(path.c_str()) ? OpenFormPath(files, path, "rb") : RefPtr<ICOFile>();
    if (!file)
        return print;
    print.present = true;
    print.hash = 0xcbf29ce484222325u;
    unsigned char buffer[4096];
    for (uint32_t read = 0; (read = file->Read(buffer, 1, sizeof buffer)) > 0;) {
        for (uint32_t index = 0; index < read; ++index)
            print.hash = (print.hash ^ buffer[index]) * 0x100000001b3u;
        print.size += read;
    }
    file->Close(nullptr, COCloseAction::Keep);
    return print;
}

std::string JournalText(const SlotPrint (&prints)[kRotationSlots])
{
    std::string text = std::string(kJournalHead) + "\n";
    for (const SlotPrint& print : prints) {
        if (!print.present) {
            text += "-\n";
            continue;
        }
        char hash[16];
        const auto written = std::to_chars(hash, hash + sizeof hash, print.hash, 16);
        text += std::to_string(print.size) + " " + std::string(hash, written.ptr) + "\n";
    }
    return text + kJournalEnd + "\n";
}

// A slot's line: "-" for an absent slot, else the size and the hash in hexadecimal.
bool ParseSlotLine(const std::string& line, SlotPrint* print)
{
    *print = SlotPrint{};
    if (line == "-")
        return true;
    const char* end = line.data() + line.size();
    const auto size = std::from_chars(line.data(), end, print->size);
    if (size.ec != std::errc() || print->size < 0 || size.ptr == end || *size.ptr != ' ')
        return false;
    const auto hash = std::from_chars(size.ptr + 1, end, print->hash, 16);
    print->present = true;
    return hash.ec == std::errc() && hash.ptr == end;
}

// The journal's prints; false when it is missing or not whole.
bool ReadJournal(ICOFileSystem* files, const std::string& path, SlotPrint (&prints)[kRotationSlots])
{
    const std::string journal = path + kFormJournalSuffix;
    RefPtr<ICOFile> file =
        files->Exists(journal.c_str()) ? OpenFormPath(files, journal, "rb") : RefPtr<ICOFile>();
    if (!file)
        return false;
    std::string text;
    char buffer[512];
    for (uint32_t read = 0; text.size() < 4096 && (read = file->Read(buffer, 1, sizeof buffer)) > 0;)
        text.append(buffer, read);
    file->Close(nullptr, COCloseAction::Keep);
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHead)
        return false;
    for (SlotPrint& print : prints) {
        if (!std::getline(lines, line) || !ParseSlotLine(line, &print))
            return false;
    }
    return std::getline(lines, line) && line == kJournalEnd;
}

// The journal of the slots as they are, written whole, their prints in prints; false when it
// is not on disk whole.
bool WriteJournal(ICOFileSystem* files, const std::string& path, SlotPrint (&prints)[kRotationSlots])
{
    for (int slot = 0; slot < kRotationSlots; ++slot)
        prints[slot] = PrintOf(files, SlotPath(path, slot));
    const std::string text = JournalText(prints);
    const std::string journal = path + kFormJournalSuffix;
    RefPtr<ICOFile> file = OpenFormPath(files, journal, "wb");
    if (!file)
        return false;
    const bool written = file->Write(text.data(), 1, static_cast<uint32_t>(text.size())) == text.size();
    file->Close(nullptr, COCloseAction::Keep);
    return written && SizeOnDisk(files, journal) == static_cast<int64_t>(text.size());
}

// The rotation's copies in its order (see note [rotation journal]), each where its target
// does not hold what its source held when the journal was written.
void ResumeRotation(ICOFileSystem* files, const std::string& path, const SlotPrint (&prints)[kRotationSlots])
{
    for (int target = kRotationSlots - 1; target >= 1; --target) {
        const int source = target - 1;
        if (!prints[source].present || PrintOf(files, SlotPath(path, target)) == prints[source])
            continue;
        (void)files->CopyFile(SlotPath(path, source).c_str(), SlotPath(path, target).c_str(),
                              COExisting::Overwrite);
    }
}

// Keeps the file in the backups, then puts the whole ".tmp" in its place. A first save has
// nothing to keep; a placing cut short finishes its rotation from its journal.
bool PlaceTemporary(ICOFileSystem* files, const std::string& path)
{
    const std::string temporary = path + kFormTemporarySuffix;
    SlotPrint prints[kRotationSlots];
    if (ReadJournal(files, path, prints)) {
        ResumeRotation(files, path, prints);
    } else if (files->Exists(path.c_str())) {
        if (!WriteJournal(files, path, prints))
            return false;
        (void)files->RotateBackups(path.c_str(), kFormBackupSuffix, kFormBackupCount);
    }
    // The file goes only once ".bak" holds it.
    if (prints[0].present && !(PrintOf(files, SlotPath(path, 1)) == prints[0]))
        return false;
    return DeleteIfThere(files, path) && files->Rename(temporary.c_str(), path.c_str()) &&
           DeleteIfThere(files, path + kFormJournalSuffix);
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
    // A whole save left behind is placed before a newer one takes the ".tmp" names; journals
    // left then belong to placings that ended.
    (void)FinishFormFiles(files, paths.data(), count);
    for (const std::string& path : paths) {
        if (!DeleteIfThere(files, path + kFormJournalSuffix))
            return false;
    }
    for (int index = 0; index < count; ++index) {
        const FormFileWrite& write = writes[index];
        if (write.path.empty() || !CanReplace(files, write.path) || !WriteTemporary(gui, files, write)) {
            DeleteUnplaced(files, writes, count);
            return false;
        }
    }
    bool placed = true;
    for (int index = 0; index < count; ++index)
        placed = PlaceTemporary(files, writes[index].path) && placed;
    return placed;
}

bool FinishFormFiles(ICOFileSystem* files, const std::string* paths, int count)
{
    if (files == nullptr || paths == nullptr || !IsPlacingUnfinished(files, paths, count))
        return false;
    for (int index = 0; index < count; ++index) {
        if (files->Exists((paths[index] + kFormTemporarySuffix).c_str()))
            (void)PlaceTemporary(files, paths[index]);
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
