/*
 * Turns typed names and shell items into path strings for the file panels. The two reading
 * functions share one helper, which takes the actual file system call as a function pointer and
 * applies the same length check to both. Their result is usable only when they return true; on
 * false a non-null output string is left empty.
 */
#include "common_dialog/files/PathRules.h"

#include <cstring>
#include <vector>

#include "CO/ICOFileSystem.h"

namespace {

constexpr std::string_view kQcdTrimmed = " \r\n\t";

} // namespace

std::string QcdTrimTypedName(std::string_view typed)
{
    const size_t first = typed.find_first_not_of(kQcdTrimmed);
    if (first == std::string_view::npos)
        return {};
    const size_t last = typed.find_last_not_of(kQcdTrimmed);
    // Both ends are inclusive, hence the + 1: " a.txt\r\n" has first 1 and last 5, which gives 5
    // characters.
    return std::string(typed.substr(first, last - first + 1));
}

std::string QcdJoinSavePath(std::string_view folder, std::string_view typed)
{
    std::string path(folder);
    path += QcdTrimTypedName(typed);
    return path;
}

std::string QcdEndWithSeparator(std::string_view folder, std::string_view separator)
{
    std::string path(folder);
    // The size test must come first: with a folder shorter than the separator the subtraction
    // would wrap and compare would throw. An empty folder therefore becomes the separator alone.
    if (path.size() < separator.size() ||
        path.compare(path.size() - separator.size(), separator.size(), separator) != 0)
        path += separator;
    return path;
}

namespace {

// One byte more than the panels keep: a path that fills it cannot be told from one the file
// system cut, and counts as not fitting.
using QcdPathReader = void (*)(ICOFileSystem* fileSystem, COShellItem* item, char* buffer, uint32_t size);

bool QcdReadPathWith(ICOFileSystem* fileSystem, COShellItem* item, QcdPathReader reader, std::string* path)
{
    if (path == nullptr)
        return false;
    path->clear();
    if (fileSystem == nullptr)
        return false;
    std::vector<char> buffer(kQcdPathBufferSize + 1, '\0');
    reader(fileSystem, item, buffer.data(), static_cast<uint32_t>(buffer.size()));
    buffer.back() = '\0';
    const size_t length = std::strlen(buffer.data());
    // With 8192 as the limit, a path of 8191 bytes passes and one of 8192 is refused.
    if (length == 0 || length >= kQcdPathBufferSize)
        return false;
    path->assign(buffer.data(), length);
    return true;
}

} // namespace

bool QcdReadShellPath(ICOFileSystem* fileSystem, COShellItem* item, std::string* path)
{
    // Null is refused here because the shared helper does not check the item; the desktop reader
    // passes null on purpose.
    if (item == nullptr) {
        if (path != nullptr)
            path->clear();
        return false;
    }
    return QcdReadPathWith(
        fileSystem, item,
        [](ICOFileSystem* files, COShellItem* shell, char* buffer, uint32_t size) {
            files->GetShellItemPath(shell, buffer, size);
        },
        path);
}

bool QcdReadDesktopPath(ICOFileSystem* fileSystem, std::string* path)
{
    return QcdReadPathWith(
        fileSystem, nullptr,
        [](ICOFileSystem* files, COShellItem*, char* buffer, uint32_t size) {
            files->GetDesktopFolder(buffer, size);
        },
        path);
}
