#pragma once

#include <cstdint>
#include <string>

#include "CO/ForwardCO.h"

// note [whole-file replacement]
// A file is never rewritten in place. Its new bytes go to <file>.tmp; every write is
// checked, and after closing, the file's size too (Flush and Close answer nothing and the
// platform's files buffer). The complete .tmp is renamed to <file>.new, after a stale .new
// is deleted; then <file> is deleted and <file>.new renamed to <file>. The .new step is
// there because a rename on Windows refuses an existing target. A process killed at any
// point leaves either the old file, or a complete .new beside or instead of it, so
// RecoverFile, called before a file is read, finishes a replacement that got as far as
// .new and deletes a .tmp that did not.

enum class FileReadOutcome : uint8_t
{
    NoFileObject, // the platform gave no file object: try again later
    Missing,      // the file did not open: it holds nothing
    Read,
};

// The whole content of the file, read in steps (memory grows with what is read, not with
// what a size claims).
[[nodiscard]] FileReadOutcome ReadWholeFile(ICOFileSystem* files, const std::string& path,
                                            std::string& bytes);

// Replaces the file's content by the bytes as the note above says, after RecoverFile.
// False when a step failed before the old file was deleted: the file then holds its old
// content. Once the old file is gone the new content is committed (true), even if the
// last rename failed and RecoverFile has still to finish it.
[[nodiscard]] bool ReplaceFile(ICOFileSystem* files, const std::string& path, const std::string& bytes);

// Appends the bytes to the file in one write ("a+b"), after RecoverFile, and checks the
// file grew by exactly their count. A failed append may leave part of the bytes at the end of the file.
[[nodiscard]] bool AppendToFile(ICOFileSystem* files, const std::string& path, const std::string& bytes);

// Finishes or drops a replacement a killed process or a failed rename left behind (see the
// note). False when a complete .new is still there.
bool RecoverFile(ICOFileSystem* files, const std::string& path);
