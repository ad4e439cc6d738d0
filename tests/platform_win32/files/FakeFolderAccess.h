#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform_win32/files/IQFSFolderAccess.h"

// An in-memory file system for the walks: folders, files with contents, and links that
// point at another path. Paths are joined with '\'; a path that passes through a link is
// resolved through it, as the system would, so a walk that entered a link would reach
// what the link points at. Every change is recorded in `log`.
class FakeFolderAccess final : public IQFSFolderAccess
{
public:
    struct Node
    {
        bool folder = false;
        std::u16string linkTarget; // not empty: a link (to a folder when `folder`)
        std::string content;       // a file's bytes
    };

    std::vector<std::string> log;
    int listings = 0;
    // Listing stops answering past this many calls, so a runaway walk ends.
    int listingLimit = 10000;

    void AddFolder(const std::u16string& path) { Add(path, Node{true, u"", ""}); }
    void AddFile(const std::u16string& path, const std::string& content)
    {
        Add(path, Node{false, u"", content});
    }
    // Replaces a file's content, making the file when missing.
    void Write(const std::u16string& path, const std::string& content)
    {
        Add(path, Node{});
        m_nodes[path].content = content;
    }
    void AddLink(const std::u16string& path, const std::u16string& target, bool toFolder)
    {
        Add(path, Node{toFolder, target, ""});
    }
    // The node at the path, not resolved; null when missing.
    const Node* Find(const std::u16string& path) const
    {
        auto found = m_nodes.find(path);
        return found != m_nodes.end() ? &found->second : nullptr;
    }
    const Node* Resolved(const std::u16string& path) const { return Find(Resolve(path)); }

    bool List(const std::u16string& folder, const std::u16string& pattern,
              std::vector<QFSEntry>& entries) override
    {
        if (++listings > listingLimit)
            return false;
        std::u16string resolved = Resolve(folder);
        const Node* node = Find(resolved);
        if (node == nullptr || !node->folder)
            return false;
        for (const std::u16string& path : m_order) {
            if (ParentOf(path) != resolved || !Matches(pattern, NameOf(path)))
                continue;
            const Node& child = m_nodes.at(path);
            QFSEntry entry;
            entry.name = NameOf(path);
            entry.attributes = (child.folder ? QFSEntry::kFolder : 0) |
                               (child.linkTarget.empty() ? 0 : QFSEntry::kReparsePoint);
            entry.size = child.content.size();
            entries.push_back(entry);
        }
        return true;
    }
    bool MakeFolder(const std::u16string& path) override
    {
        const Node* parent = Resolved(ParentOf(path));
        if (parent == nullptr || !parent->folder || Resolved(path) != nullptr)
            return false;
        Record("mkdir", path);
        AddFolder(Resolve(path));
        return true;
    }
    bool RemoveFolder(const std::u16string& path) override
    {
        std::u16string own = ResolveAbove(path);
        const Node* node = Find(own);
        if (node == nullptr || !node->folder || (node->linkTarget.empty() && HasChildren(own)))
            return false;
        Record("rmdir", path);
        Erase(own);
        return true;
    }
    bool RemoveFile(const std::u16string& path) override
    {
        std::u16string own = ResolveAbove(path);
        const Node* node = Find(own);
        if (node == nullptr || node->folder)
            return false;
        Record("rm", path);
        Erase(own);
        return true;
    }
    bool Exists(const std::u16string& path) override { return Resolved(path) != nullptr; }
    bool Copy(const std::u16string& source, const std::u16string& destination, COExisting existing) override
    {
        const Node* from = Resolved(source);
        const Node* parent = Resolved(ParentOf(destination));
        const Node* to = Resolved(destination);
        if (from == nullptr || from->folder || parent == nullptr || !parent->folder ||
            (to != nullptr && (to->folder || existing == COExisting::Fail)))
            return false;
        Record("copy", source, destination);
        std::u16string target = Resolve(destination);
        if (to == nullptr)
            AddFile(target, from->content);
        else
            m_nodes[target].content = from->content;
        return true;
    }
    // A rename as MoveFile does it: the node (a link itself, not its target) gets the new path.
    bool Move(const std::u16string& source, const std::u16string& destination)
    {
        std::u16string own = ResolveAbove(source);
        const Node* from = Find(own);
        const Node* parent = Resolved(ParentOf(destination));
        if (from == nullptr || parent == nullptr || !parent->folder || Resolved(destination) != nullptr ||
            (from->folder && from->linkTarget.empty()))
            return false;
        Record("move", source, destination);
        Node moved = *from;
        Erase(own);
        Add(Resolve(ParentOf(destination)) + u"\\" + NameOf(destination), moved);
        return true;
    }

    static std::u16string ParentOf(const std::u16string& path)
    {
        size_t cut = path.find_last_of(u'\\');
        return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut);
    }
    static std::u16string NameOf(const std::u16string& path)
    {
        return path.substr(path.find_last_of(u'\\') + 1);
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

private:
    void Add(const std::u16string& path, const Node& node)
    {
        if (m_nodes.emplace(path, node).second)
            m_order.push_back(path);
    }
    void Erase(const std::u16string& path)
    {
        m_nodes.erase(path);
        std::erase(m_order, path);
    }
    bool HasChildren(const std::u16string& path) const
    {
        for (const std::u16string& other : m_order)
            if (ParentOf(other) == path)
                return true;
        return false;
    }
    void Record(const char* action, const std::u16string& path, const std::u16string& other = u"")
    {
        log.push_back(std::string(action) + " " + Narrow(path) + (other.empty() ? "" : " " + Narrow(other)));
    }
    // The path with the links above its last component followed: the entry itself.
    std::u16string ResolveAbove(const std::u16string& path) const
    {
        std::u16string parent = ParentOf(path);
        return parent.empty() ? path : Resolve(parent) + u"\\" + NameOf(path);
    }
    // Follows every link met along the path, the last component too (a bounded number of times).
    std::u16string Resolve(const std::u16string& path) const
    {
        std::u16string resolved;
        size_t start = 0;
        int hops = 0;
        while (start <= path.size()) {
            size_t end = path.find(u'\\', start);
            if (end == std::u16string::npos)
                end = path.size();
            resolved += (resolved.empty() ? u"" : u"\\") + path.substr(start, end - start);
            start = end + 1;
            const Node* node = Find(resolved);
            while (node != nullptr && !node->linkTarget.empty() && ++hops < 40) {
                resolved = node->linkTarget;
                node = Find(resolved);
            }
        }
        return resolved;
    }
    // "*.*" and "*" match everything; "*.ext" matches by the ending; anything else exactly.
    static bool Matches(const std::u16string& pattern, const std::u16string& name)
    {
        if (pattern == u"*.*" || pattern == u"*")
            return true;
        if (pattern.size() > 1 && pattern[0] == u'*')
            return name.size() >= pattern.size() - 1 && name.ends_with(pattern.substr(1));
        return pattern == name;
    }

    std::map<std::u16string, Node> m_nodes;
    std::vector<std::u16string> m_order; // creation order, the order List reports
};
