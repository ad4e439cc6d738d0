#pragma once

#include <cstddef>
#include <memory>

class ICOFileSystem;
class IGPResource;

// The steps of the text kinds' LoadTextFile and SaveTextFile: the path id resolved by the
// resource manager, then whole files read and written through the platform's file system.

// The room a resolved path has, its terminating zero included: a longer path resolves to
// nothing.
inline constexpr size_t kTextFilePathRoom = 8192;

// The path the resource manager resolves the id to in its documents folder (where it opens
// document files by name), copied into the room of kTextFilePathRoom bytes at path. False
// for a null argument, an id the manager answers with no path, or a path that does not fit.
bool ResolveTextFilePath(IGPResource* resource, const char* pathId, char* path);
// Reads the whole file into a new buffer, its bytes followed by a terminating zero, and their
// count. False, both untouched, for a null argument, a path that does not fit the room, a
// file that does not open or whose size is unknown, or when the buffer cannot be had. At
// most the reported size is read; a file shorter than that gives the bytes actually read.
// NUL bytes are kept (a caller setting the terminated text stops at the first).
bool ReadWholeTextFile(ICOFileSystem* files, const char* path, std::unique_ptr<char[]>* text, size_t* length);
// Writes the bytes as the whole file ("wb"). False when a null argument or a path that does
// not fit leaves the file untouched, when it does not open, or after a short write, which
// leaves the file as written.
bool WriteWholeTextFile(ICOFileSystem* files, const char* path, const char* bytes, size_t length);
