/*
 * Builds the in-memory tree of an archive's entries and turns raw entry paths into the components
 * used to walk it. Each node owns its children, so freeing one frees all below it. AddChild does
 * not check for a duplicate name, so a caller that wants unique names has to try FindChild first.
 */
#include "resource/compression/archives/CArchiveEntry.h"

#include <cctype>
#include <new>

CArchiveEntry* CArchiveEntry::FindChild(const std::string& childName) const
{
    for (const std::unique_ptr<CArchiveEntry>& child : m_children) {
        if (child->name.size() != childName.size())
            continue;
        size_t i = 0;
        while (i < childName.size() && std::tolower(static_cast<unsigned char>(child->name[i])) ==
                                           std::tolower(static_cast<unsigned char>(childName[i])))
            ++i;
        if (i == childName.size())
            return child.get();
    }
    return nullptr;
}

CArchiveEntry* CArchiveEntry::AddChild(const std::string& childName, int16_t childKind)
{
    std::unique_ptr<CArchiveEntry> child(new (std::nothrow) CArchiveEntry());
    if (child == nullptr)
        return nullptr;
    child->name = childName;
    child->kind = childKind;
    child->parent = this;
    // Nodes are allocated one by one, so pointers handed out earlier stay valid when the vector
    // grows.
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

bool SplitArchivePath(const char* path, size_t length, std::vector<std::string>& components)
{
    components.clear();
    if (path == nullptr || length == 0 || path[0] == '/' || path[0] == '\\')
        return false;
    std::string component;
    for (size_t i = 0; i <= length; ++i) {
        // A separator is supplied past the end so that the last component is stored too: "a/./b"
        // gives "a" and "b".
        char c = i < length ? path[i] : '/';
        if (c != '/' && c != '\\') {
            if (c == ':')
                return false;
            component.push_back(c);
            continue;
        }
        if (component == "..")
            return false;
        if (!component.empty() && component != ".")
            components.push_back(component);
        component.clear();
    }
    return !components.empty();
}
