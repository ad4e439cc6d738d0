#pragma once

// The process's home folder: the executable's folder (UTF-8, ending in a separator)
// unless a home was set before it was first asked for. Kept for the process; plug-ins
// load from under it and the file system reports it with its parent.
const char* GetHomeFolder();
// The folder above the home folder, by the same rule whether the home was computed or set.
const char* GetHomeParent();
// Takes effect only before the home folder was first computed; answers whether it did.
bool SetHomeFolder(const char* path);
