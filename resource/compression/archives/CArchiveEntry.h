#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CO/CODateTime.h"

// One node of an archive reader's entry tree; owned by its parent (the root by the reader).
// Sizes and offsets are 64-bit: archives and their fields may pass 2 GiB.
class CArchiveEntry
{
public:
    enum Kind : int16_t
    {
        kFile = 0,
        kFolder = 1,
        // Listed with its target text; never extracted as a file, which it is not.
        kSymbolicLink = 2,
    };

    int16_t kind = kFile;
    int64_t size = 0;
    std::string name;
    int64_t dataOffset = 0; // in the archive stream, or in the decompressed data
    int64_t dataSize = 0;
    CODateTime time{};
    int64_t unixSeconds = 0;         // the same time as the archive gives it
    std::string linkTarget;          // a symbolic link's target, as the archive gives it
    CArchiveEntry* parent = nullptr; // borrowed

    // Children in insertion order.
    const std::vector<std::unique_ptr<CArchiveEntry>>& GetChildren() const { return m_children; }
    // The child of that name, compared without regard to ASCII case; null when none.
    CArchiveEntry* FindChild(const std::string& childName) const;
    // A new child, owned by this entry; null when memory runs out.
    CArchiveEntry* AddChild(const std::string& childName, int16_t childKind);

private:
    std::vector<std::unique_ptr<CArchiveEntry>> m_children;
};

// Splits an entry path at "/" and "\", drops empty and "." components, and refuses (false) a
// path with a ".." component, a drive (':') or a leading separator, or with no component:
// such an entry would be written outside the target folder, so it is skipped.
[[nodiscard]] bool SplitArchivePath(const char* path, size_t length, std::vector<std::string>& components);
