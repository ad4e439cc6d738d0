#pragma once

#include <string>

// The home folder and the folder above it. The home is the executable's folder, asked
// for on first use, unless a home was set before that; either way it is fixed from then
// on, and its parent follows ParentFolderOf.
class CQFSHomeFolder
{
public:
    // Answers the executable's folder, ending in a separator.
    using ExecutableFolder = std::string (*)();

    explicit CQFSHomeFolder(ExecutableFolder executableFolder) : m_executableFolder(executableFolder) {}

    // Both texts belong to this object and stay valid for its life.
    const char* GetHome();
    const char* GetParent();
    // Takes effect only before the home was first asked for, with a non-empty path;
    // answers whether it did.
    bool Set(const char* path);

private:
    void Fix(std::string home);

    ExecutableFolder m_executableFolder;
    bool m_fixed = false;
    std::string m_home;
    std::string m_parent;
};
