#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ICOFileSystem;
struct COShellItem;

// The panels' path buffers hold this many bytes with the terminating zero.
inline constexpr size_t kQcdPathBufferSize = 8192;

// The typed file name without blanks, carriage returns, line feeds and tabs at both ends.
std::string QcdTrimTypedName(std::string_view typed);
// A save path: the current folder (already ending in the separator) and the trimmed name as
// typed; the name alone without a folder.
std::string QcdJoinSavePath(std::string_view folder, std::string_view typed);
// The folder's path ending in the separator, added only when missing: a drive root or a
// shell folder may read with one already, and a doubled one makes the path match no other.
std::string QcdEndWithSeparator(std::string_view folder, std::string_view separator);
// The file-system path of the shell item into *path. False, *path emptied, when there is
// none or it does not fit the panels' buffer: a cut path would name another folder.
bool QcdReadShellPath(ICOFileSystem* fileSystem, COShellItem* item, std::string* path);
// The same for the desktop folder.
bool QcdReadDesktopPath(ICOFileSystem* fileSystem, std::string* path);
