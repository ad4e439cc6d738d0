#pragma once

#include <string>

class ICOFileSystem;
class IGPResource;
class IGPWidgetSeat;
class IQXVGui;

// note [form files]
// A form is two files in the data folder, named after the form's id with ".caption" and
// ".body" appended. The id comes from the folder database, which is outside input: only 22
// characters of the identifier alphabet (letters, digits, '+' and '-') name a file, since
// the data path passes an id holding a colon or a separator unchanged and would let a
// crafted database write files and backups anywhere.
//
// Saving writes each file whole into path + ".tmp"; only when both are whole are the
// backups rotated (path + ".bak", then ".bak1" to ".bak5") and the temporary file put in
// the path's place (delete, then rename; ".bak" holds the previous file meanwhile). A form
// file that exists but cannot be opened for writing counts as a failure, so a read-only
// form is left as it was on every system.

inline constexpr char kFormCaptionSuffix[] = ".caption";
inline constexpr char kFormBodySuffix[] = ".body";
inline constexpr char kFormBackupSuffix[] = ".bak";
inline constexpr int kFormBackupCount = 5;

// True for 22 characters of the identifier alphabet.
bool IsFormFileId(const char* id);
// The data path of the id with the suffix appended; "" when the id names no file or there
// is no resource manager.
std::string FormFilePath(IGPResource* resource, const char* id, const char* suffix);

// One file of a save: the seat whose tree is written and the path it goes to.
struct FormFileWrite
{
    IGPWidgetSeat* seat;
    std::string path;
};

// Writes the seats' trees to their paths as note [form files] says; false, with every path
// and backup as it was, when any file cannot be written whole.
[[nodiscard]] bool WriteFormFiles(IQXVGui* gui, ICOFileSystem* files, const FormFileWrite* writes, int count);
