#pragma once

#include <string>
#include <vector>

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
// note [form file replacement]
// A save never leaves a form without a whole copy of its newest saved content. Each file is
// written into path + ".part" and checked by its size on disk against the bytes the writer
// counted; only then is it renamed to path + ".tmp", so a ".tmp" is always whole. When every
// file of the form has its ".tmp", each in turn has its backups rotated (path + ".bak", then
// ".bak1" to ".bak5"; copies, the form file stays), the form file is deleted and the ".tmp"
// renamed into its place: the platform's rename refuses an existing target, so that pair is
// the shortest replacement it allows, and the ".tmp" covers the gap. A journal (path + ".rot",
// see note [rotation journal] in FormFiles.cpp) written before the rotation lets a placing
// cut inside it finish the rotation without pushing any copy down twice.
//
// Files are written and placed in the same order, so a process killed during the writing
// leaves the last file without a ".tmp", and one killed during the placing leaves the last
// file's ".tmp". A load therefore takes the ".tmp" files only when the last file has one and
// each is not older than its form file (to the second the file system keeps); it places them
// first (FinishFormFiles) and reads a ".tmp" itself only when that fails. Anything else left
// beside the form is an unfinished writing and is ignored, then removed by the next save.
//
// A form file that exists but cannot be opened for writing counts as a failure, so a
// read-only form is left as it was on every system.
inline constexpr char kFormCaptionSuffix[] = ".caption";
inline constexpr char kFormBodySuffix[] = ".body";
inline constexpr char kFormBackupSuffix[] = ".bak";
inline constexpr char kFormTemporarySuffix[] = ".tmp";
inline constexpr char kFormPartSuffix[] = ".part";
inline constexpr char kFormJournalSuffix[] = ".rot";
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

// Writes the seats' trees to their paths as note [form file replacement] says, after
// finishing a replacement left unfinished; false, with every path and backup as it was,
// when any file cannot be written whole, or when a file could not be put in place (its
// whole ".tmp" then stays for the load).
[[nodiscard]] bool WriteFormFiles(IQXVGui* gui, ICOFileSystem* files, const FormFileWrite* writes, int count);

// Places the ".tmp" files of an unfinished replacement of the paths (in save order); true
// when there was one to place, whether or not every step succeeded.
bool FinishFormFiles(ICOFileSystem* files, const std::string* paths, int count);

// The file to read for each path (in save order): the path, or its ".tmp" when an
// unfinished replacement left it and the path could not take it. Sets *fromTemporary (may
// be null) when any is a ".tmp".
std::vector<std::string> ChooseFormSources(ICOFileSystem* files, const std::string* paths, int count,
                                           bool* fromTemporary);
