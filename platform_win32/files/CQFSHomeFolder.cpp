/*
 * Settles the home folder once, from Set or from the first request, and derives the parent in the
 * same step.
 */
#include "platform_win32/files/CQFSHomeFolder.h"

#include "platform_win32/files/QFSPath.h"

const char* CQFSHomeFolder::GetHome()
{
    if (!m_fixed)
        Fix(m_executableFolder());
    return m_home.c_str();
}

const char* CQFSHomeFolder::GetParent()
{
    // Called for its effect: it fixes both texts if nothing has yet.
    GetHome();
    return m_parent.c_str();
}

bool CQFSHomeFolder::Set(const char* path)
{
    if (m_fixed || path == nullptr || *path == '\0')
        return false;
    Fix(path);
    return true;
}

void CQFSHomeFolder::Fix(std::string home)
{
    m_home = std::move(home);
    m_parent = ParentFolderOf(m_home);
    m_fixed = true;
}
