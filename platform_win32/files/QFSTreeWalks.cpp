#include "platform_win32/files/QFSTreeWalks.h"

#include <utility>
#include <vector>

#include "CO/COFolderEntry.h"
#include "CO/ICOFileEnumerator.h"
#include "common/text/LQFileTime.h"
#include "platform_win32/files/IQFSFolderAccess.h"
#include "platform_win32/files/IQFSOutputCopyOrMove.h"
#include "platform_win32/files/QFSPath.h"

// note [tree walks]
// A walk lists a folder's entries, then takes them in the order the system listed them,
// depth first: a folder it enters is listed and finished before the next entry of its
// parent. Each walk decides per folder whether to enter it and acts on files and on
// finished folders (see the visitors below).
//
// Links and junctions (entries with the reparse-point attribute) are never entered, only
// handed on as entries of their own: entering them would let a delete reach a folder
// outside the tree, and a link to an ancestor would make the walk endless.
//
// The pending folders live on a heap stack, not the call stack, so a deep tree cannot
// overflow the thread's stack.

namespace {

class WalkVisitor
{
public:
    virtual ~WalkVisitor() = default;
    // A file, or a link (to a file or a folder), which is never entered.
    virtual void OnFile(const std::u16string& path, const QFSEntry& entry) = 0;
    // A folder; answers whether the walk enters it.
    virtual bool OnFolder(const std::u16string& path, const QFSEntry& entry) = 0;
    // After the entries of a folder that was entered; the root comes last.
    virtual void OnFolderDone(const std::u16string& path) = 0;
};

struct PendingFolder
{
    std::u16string path;
    std::vector<QFSEntry> entries;
    size_t next = 0;
};

// False, with nothing visited, when the root cannot be listed.
bool Walk(IQFSFolderAccess& access, const std::u16string& root, const std::u16string& pattern,
          WalkVisitor& visitor)
{
    std::vector<PendingFolder> pending(1);
    pending[0].path = root;
    if (root.empty() || !access.List(root, pattern, pending[0].entries))
        return false;
    while (!pending.empty()) {
        PendingFolder& folder = pending.back();
        if (folder.next == folder.entries.size()) {
            std::u16string finished = std::move(folder.path);
            pending.pop_back();
            visitor.OnFolderDone(finished);
            continue;
        }
        const QFSEntry& entry = folder.entries[folder.next++];
        std::u16string path = JoinPath(folder.path, entry.name);
        if (!entry.IsWalkedFolder()) {
            visitor.OnFile(path, entry);
        } else if (visitor.OnFolder(path, entry)) {
            PendingFolder child;
            child.path = std::move(path);
            access.List(child.path, pattern, child.entries); // a folder that cannot be listed is empty
            pending.push_back(std::move(child));
        }
    }
    return true;
}

const std::u16string kAllEntries = u"*.*";

class CopyOrMoveVisitor final : public WalkVisitor
{
public:
    CopyOrMoveVisitor(IQFSFolderAccess& access, const std::u16string& destination, CODepth depth,
                      IQFSOutputCopyOrMove& sink)
        : m_access(access), m_depth(depth), m_sink(sink), m_destinations{destination}
    {
    }

    void OnFile(const std::u16string& path, const QFSEntry& entry) override
    {
        std::u16string destination = JoinPath(m_destinations.back(), entry.name);
        bool success = m_sink.Transfer(path.c_str(), destination.c_str());
        m_sink.Report(ToUtf8(path).c_str(), ToUtf8(destination).c_str(), success);
    }
    bool OnFolder(const std::u16string&, const QFSEntry& entry) override
    {
        if (m_depth != CODepth::Recursive)
            return false;
        std::u16string destination = JoinPath(m_destinations.back(), entry.name);
        m_access.MakeFolder(destination); // an existing folder is walked into all the same
        m_destinations.push_back(std::move(destination));
        return true;
    }
    void OnFolderDone(const std::u16string&) override { m_destinations.pop_back(); }

private:
    IQFSFolderAccess& m_access;
    CODepth m_depth;
    IQFSOutputCopyOrMove& m_sink;
    std::vector<std::u16string> m_destinations; // the destination of each entered folder
};

class DeleteVisitor final : public WalkVisitor
{
public:
    DeleteVisitor(IQFSFolderAccess& access, CODepth depth, uintptr_t user1, uintptr_t user2,
                  COPathCallback callback)
        : m_access(access), m_depth(depth), m_user1(user1), m_user2(user2), m_callback(callback)
    {
    }

    // A link to a folder counts among the folders, but only the link goes.
    void OnFile(const std::u16string& path, const QFSEntry& entry) override
    {
        if (!entry.IsFolder()) {
            Announce(path);
            m_access.RemoveFile(path);
        } else if (m_depth == CODepth::Recursive) {
            Announce(path);
            m_access.RemoveFolder(path);
        }
    }
    bool OnFolder(const std::u16string&, const QFSEntry&) override { return m_depth == CODepth::Recursive; }
    // Fails quietly when something is left in the folder.
    void OnFolderDone(const std::u16string& path) override
    {
        Announce(path);
        m_access.RemoveFolder(path);
    }

private:
    void Announce(const std::u16string& path)
    {
        if (m_callback != nullptr)
            m_callback(ToUtf8(path).c_str(), m_user1, m_user2);
    }

    IQFSFolderAccess& m_access;
    CODepth m_depth;
    uintptr_t m_user1;
    uintptr_t m_user2;
    COPathCallback m_callback;
};

class SizeVisitor final : public WalkVisitor
{
public:
    SizeVisitor(uintptr_t user1, uintptr_t user2, COSizeCallback callback)
        : m_user1(user1), m_user2(user2), m_callback(callback)
    {
    }

    void OnFile(const std::u16string& path, const QFSEntry& entry) override
    {
        double kilobytes = entry.GetKilobytes();
        m_totals.back() += kilobytes;
        Tell(path, kilobytes);
    }
    bool OnFolder(const std::u16string&, const QFSEntry&) override
    {
        m_totals.push_back(0);
        return true;
    }
    void OnFolderDone(const std::u16string& path) override
    {
        double total = m_totals.back();
        m_totals.pop_back();
        if (!m_totals.empty())
            m_totals.back() += total;
        else
            m_result = total;
        Tell(path, total);
    }

    double GetResult() const { return m_result; }

private:
    void Tell(const std::u16string& path, double kilobytes)
    {
        if (m_callback != nullptr)
            m_callback(ToUtf8(path).c_str(), m_user1, m_user2, kilobytes);
    }

    uintptr_t m_user1;
    uintptr_t m_user2;
    COSizeCallback m_callback;
    std::vector<double> m_totals{0.0}; // the running total of each entered folder
    double m_result = 0;
};

double UnixSeconds(uint64_t fileTime)
{
    return static_cast<double>(FileTimeToUnixSeconds(&fileTime));
}

class EnumerateVisitor final : public WalkVisitor
{
public:
    EnumerateVisitor(CODepth depth, uintptr_t userValue, ICOFileEnumerator& enumerator,
                     ICOFileSystem* fileSystem)
        : m_depth(depth), m_userValue(userValue), m_enumerator(enumerator), m_fileSystem(fileSystem)
    {
    }

    void OnFile(const std::u16string& path, const QFSEntry& entry) override { Tell(path, entry); }
    bool OnFolder(const std::u16string& path, const QFSEntry& entry) override
    {
        Tell(path, entry);
        return m_depth == CODepth::Recursive;
    }
    void OnFolderDone(const std::u16string&) override {}

private:
    void Tell(const std::u16string& path, const QFSEntry& entry)
    {
        std::string name = ToUtf8(entry.name);
        std::string shortName = ToUtf8(entry.shortName);
        COFolderEntry record{};
        record.isFolder = entry.IsFolder() ? 1 : 0;
        record.kilobytes = entry.GetKilobytes();
        record.lastWrite = UnixSeconds(entry.lastWrite);
        record.creation = UnixSeconds(entry.creation);
        record.lastAccess = UnixSeconds(entry.lastAccess);
        record.name = name.c_str();
        record.shortName = shortName.c_str();
        m_enumerator.OnEntry(ToUtf8(path).c_str(), &record, m_fileSystem, m_userValue);
    }

    CODepth m_depth;
    uintptr_t m_userValue;
    ICOFileEnumerator& m_enumerator;
    ICOFileSystem* m_fileSystem; // handed to the enumerator; not used here
};

std::u16string Decimal(int value)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

} // namespace

void CopyOrMoveTree(IQFSFolderAccess& access, const std::u16string& source, const std::u16string& destination,
                    CODepth depth, IQFSOutputCopyOrMove& sink)
{
    if (destination.empty())
        return;
    CopyOrMoveVisitor visitor(access, destination, depth, sink);
    Walk(access, source, kAllEntries, visitor);
}

void DeleteTree(IQFSFolderAccess& access, const std::u16string& path, CODepth depth, uintptr_t user1,
                uintptr_t user2, COPathCallback callback)
{
    DeleteVisitor visitor(access, depth, user1, user2, callback);
    Walk(access, path, kAllEntries, visitor);
}

double GetTreeSize(IQFSFolderAccess& access, const std::u16string& path, uintptr_t user1, uintptr_t user2,
                   COSizeCallback callback)
{
    SizeVisitor visitor(user1, user2, callback);
    Walk(access, path, kAllEntries, visitor);
    return visitor.GetResult();
}

void EnumerateFolder(IQFSFolderAccess& access, const std::u16string& folder, const std::u16string& pattern,
                     CODepth depth, uintptr_t userValue, ICOFileEnumerator& enumerator,
                     ICOFileSystem* fileSystem)
{
    EnumerateVisitor visitor(depth, userValue, enumerator, fileSystem);
    Walk(access, folder, pattern.empty() ? kAllEntries : pattern, visitor);
}

bool RotateBackups(IQFSFolderAccess& access, const std::u16string& path, const std::u16string& suffix,
                   uint8_t count)
{
    if (path.empty())
        return false;
    std::u16string base = path + suffix;
    for (int n = count; n >= 2; --n) {
        std::u16string older = base + Decimal(n - 1);
        if (access.Exists(older))
            access.Copy(older, base + Decimal(n), COExisting::Overwrite);
    }
    if (count != 0 && access.Exists(base))
        access.Copy(base, base + u"1", COExisting::Overwrite);
    return access.Copy(path, base, COExisting::Overwrite);
}
