/*
 * Cuts a path at its last separator into separately allocated folder and name blocks. SplitPath
 * nulls the outs first, builds the copies in locals and hands them over only once the requested
 * ones exist, so a failure never leaves the caller half a result.
 */
#include "common/text/LQPath.h"

#include <cstdlib>
#include <cstring>

#include "common/text/LQText.h"

namespace {

// The last '\' or '/' after the first character, or null.
const char* LastSeparator(const char* path)
{
    const char* found = nullptr;
    // An empty path starts at its terminator, as skipping a character would read past the end.
    for (const char* p = path + (*path != '\0' ? 1 : 0); *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            found = p;
    return found;
}

char* CopyBytes(const char* text, size_t length, size_t room)
{
    // The zero fill supplies the terminator and clears the spare room.
    auto* copy = static_cast<char*>(std::calloc(length + room + 1, 1));
    if (copy != nullptr)
        std::memcpy(copy, text, length);
    return copy;
}

} // namespace

bool SplitPath(const char* path, char** folder, char** name, int extra, PathSeparator separator)
{
    if (folder != nullptr)
        *folder = nullptr;
    if (name != nullptr)
        *name = nullptr;
    if (path == nullptr || extra < 0)
        return false;
    size_t length = std::strlen(path);
    const char* cut = LastSeparator(path);
    char* folderCopy = nullptr;
    char* nameCopy = nullptr;
    if (folder != nullptr) {
        // The block holds the whole path even when it is cut, so that callers can append
        // within its room; the cut only places the terminator.
        folderCopy = CopyBytes(path, length, static_cast<size_t>(extra));
        if (folderCopy != nullptr && cut != nullptr) {
            // For "a/bc" the cut is at index 1: Keep leaves "a/" and clears 2 bytes, Drop leaves
            // "a" and clears 3.
            size_t kept = static_cast<size_t>(cut - path) + (separator == PathSeparator::Keep ? 1 : 0);
            std::memset(folderCopy + kept, 0, length - kept);
        }
    }
    if (name != nullptr && cut != nullptr)
        nameCopy = CopyBytes(cut + 1, std::strlen(cut + 1), 0);
    // A null name is a failure only when there was a separator to copy after.
    if ((folder != nullptr && folderCopy == nullptr) ||
        (name != nullptr && cut != nullptr && nameCopy == nullptr)) {
        FreeAndNull(folderCopy);
        FreeAndNull(nameCopy);
        return false;
    }
    if (folder != nullptr)
        *folder = folderCopy;
    if (name != nullptr)
        *name = nameCopy;
    return true;
}
