#include "platform_win32/win32/files/QFSShellNamespace.h"

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "CO/ICOFileEnumerator.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPImage.h"
#include "platform_win32/files/QFSPath.h"
#include "platform_win32/win32/files/CQXVFileSystem.h"
#include "platform_win32/win32/gdi/GdiBitmaps.h"
#include "resource/images/CLQImageData.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(const wchar_t* text)
{
    return ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(text)));
}

// Records every shell item it hears; keeps each handle (one reference of its own) and each
// icon it is handed.
class ShellRecorder final : public ICOFileEnumerator
{
public:
    struct Item
    {
        bool folder;
        std::string path;
        std::string displayName;
        std::string typeName;
        COShellItem* handle; // a reference of the recorder's own, or null
        int32_t smallIconIndex;
        int32_t largeIconIndex;
        IGPImage* smallIcon; // the recorder's reference, or null
        uintptr_t userValue;
        ICOFileSystem* fileSystem;
    };

    ~ShellRecorder()
    {
        for (const Item& item : items) {
            if (item.handle != nullptr)
                item.fileSystem->ReleaseShellItem(item.handle);
            if (item.smallIcon != nullptr)
                item.smallIcon->Release();
        }
    }

    void OnEntry(const char*, const COFolderEntry*, ICOFileSystem*, uintptr_t) override {}
    void OnShellFolder(const char* path, const COShellItemRecord* record, ICOFileSystem* files,
                       uintptr_t userValue) override
    {
        Record(true, path, *record, files, userValue);
    }
    void OnShellItem(const char* path, const COShellItemRecord* record, ICOFileSystem* files,
                     uintptr_t userValue) override
    {
        Record(false, path, *record, files, userValue);
    }

    const Item* Find(const std::string& path) const
    {
        for (const Item& item : items)
            if (item.path == path)
                return &item;
        return nullptr;
    }

    std::vector<Item> items;

private:
    void Record(bool folder, const char* path, const COShellItemRecord& record, ICOFileSystem* files,
                uintptr_t userValue)
    {
        if (record.item != nullptr)
            files->AddRefShellItem(record.item);
        for (int which = kShellIconLarge; which < kShellIconCount; ++which)
            if (record.icons[which] != nullptr)
                record.icons[which]->Release();
        items.push_back({folder, path, record.displayName != nullptr ? record.displayName : "(null)",
                         record.typeName != nullptr ? record.typeName : "(null)", record.item,
                         record.iconIndices[kShellIconSmall], record.iconIndices[kShellIconLarge],
                         record.icons[kShellIconSmall], userValue, files});
    }
};

class ShellNamespaceTest : public ::testing::Test
{
protected:
    // Balanced, so that later tests of the program find OLE as the library's load leaves it.
    ShellNamespaceTest() : m_ole(SUCCEEDED(::OleInitialize(nullptr))) {}
    ~ShellNamespaceTest() override
    {
        if (m_ole)
            ::OleUninitialize();
    }

    // The item of My Computer: the desktop's folder that lists the drive C:.
    const ShellRecorder::Item* FindComputer(ShellRecorder& desktop)
    {
        for (const ShellRecorder::Item& item : desktop.items) {
            if (item.handle == nullptr || !item.path.empty())
                continue;
            ShellRecorder drives;
            COShellListRequest request{item.handle, 0, {}, 0};
            m_files.EnumerateShellItems(&request, 0, &drives);
            if (drives.Find("C:\\") != nullptr)
                return &item;
        }
        return nullptr;
    }

    bool m_ole;
    CQXVFileSystem m_files;
};

TEST_F(ShellNamespaceTest, DesktopListsItsFolderItems)
{
    ShellRecorder desktop;
    m_files.EnumerateShellItems(nullptr, 77, &desktop);
    ASSERT_FALSE(desktop.items.empty());
    for (const ShellRecorder::Item& item : desktop.items) {
        SCOPED_TRACE(item.displayName);
        EXPECT_TRUE(item.folder);
        EXPECT_NE(item.displayName, "(null)");
        EXPECT_FALSE(item.displayName.empty());
        EXPECT_NE(item.typeName, "(null)");
        EXPECT_EQ(item.userValue, 77u);
        EXPECT_EQ(item.fileSystem, &m_files);
        EXPECT_EQ(item.smallIcon, nullptr); // not wished
    }
    EXPECT_NE(FindComputer(desktop), nullptr);
    m_files.EnumerateShellItems(nullptr, 0, nullptr); // no receiver: nothing happens
}

TEST_F(ShellNamespaceTest, ComputerListsTheDrivesWithIconsByRoot)
{
    ShellRecorder desktop;
    m_files.EnumerateShellItems(nullptr, 0, &desktop);
    const ShellRecorder::Item* computer = FindComputer(desktop);
    ASSERT_NE(computer, nullptr);

    ShellRecorder drives;
    COShellListRequest request{computer->handle, 0, {1, 0, 0, 0}, 1};
    m_files.EnumerateShellItems(&request, 0, &drives);
    const ShellRecorder::Item* c = drives.Find("C:\\");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->handle, nullptr);
    ASSERT_NE(c->smallIcon, nullptr);
    EXPECT_GT(c->smallIcon->GetWidth(), 0);
    EXPECT_LE(c->smallIcon->GetWidth(), 32);

    // The same icon as the shell gives for the root text.
    SHFILEINFOW byRoot{};
    ::SHGetFileInfoW(L"C:\\", 0, &byRoot, sizeof byRoot, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    EXPECT_EQ(c->smallIconIndex, byRoot.iIcon);
}

TEST_F(ShellNamespaceTest, ItemPathsAreWholeOrEmpty)
{
    ShellRecorder desktop;
    m_files.EnumerateShellItems(nullptr, 0, &desktop);
    const ShellRecorder::Item* computer = FindComputer(desktop);
    ASSERT_NE(computer, nullptr);
    char buffer[MAX_PATH];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(m_files.GetShellItemPath(computer->handle, buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, ""); // a virtual item has no path

    ShellRecorder drives;
    COShellListRequest request{computer->handle, 0, {}, 0};
    m_files.EnumerateShellItems(&request, 0, &drives);
    const ShellRecorder::Item* c = drives.Find("C:\\");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(m_files.GetShellItemPath(c->handle, buffer, sizeof buffer), "C:\\");
    std::memset(buffer, 'x', sizeof buffer);
    m_files.GetShellItemPath(c->handle, buffer, 3); // "C:\" needs 4 bytes
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[3], 'x');
}

// A handle the receiver kept lives on after the listing released its own reference.
TEST_F(ShellNamespaceTest, KeptHandleLivesUntilItsLastRelease)
{
    COShellItem* computer = nullptr;
    {
        ShellRecorder desktop;
        m_files.EnumerateShellItems(nullptr, 0, &desktop);
        const ShellRecorder::Item* found = FindComputer(desktop);
        ASSERT_NE(found, nullptr);
        computer = found->handle;
        m_files.AddRefShellItem(computer);
    }
    ShellRecorder drives;
    COShellListRequest request{computer, 0, {}, 0};
    m_files.EnumerateShellItems(&request, 0, &drives);
    EXPECT_NE(drives.Find("C:\\"), nullptr);
    m_files.ReleaseShellItem(computer);
    m_files.AddRefShellItem(nullptr);
    m_files.ReleaseShellItem(nullptr);
}

TEST_F(ShellNamespaceTest, FileIconByName)
{
    IGPImage* small = m_files.GetFileIcon("x.txt", 1);
    ASSERT_NE(small, nullptr);
    EXPECT_GT(small->GetWidth(), 0);
    EXPECT_LE(small->GetWidth(), 32);
    small->Release();
    EXPECT_EQ(m_files.GetFileIcon("", 1), nullptr);
    EXPECT_EQ(m_files.GetFileIcon(nullptr, 0), nullptr);
}

// The pixels of a picture, row after row; empty without any.
std::vector<uint32_t> PixelsOf(IGPImage* image)
{
    auto* bitmap = dynamic_cast<IGPBitmap*>(image);
    if (bitmap == nullptr || bitmap->GetPixels() == nullptr)
        return {};
    const uint32_t* pixels = bitmap->GetPixels();
    return std::vector<uint32_t>(pixels,
                                 pixels + static_cast<size_t>(image->GetWidth()) * image->GetHeight());
}

// Files of one kind share their icon's index: the listing reads those pixels once, yet each
// item still gets its own picture, the very icon the shell hands for the file, and the index
// the shell gives it.
TEST_F(ShellNamespaceTest, FilesSharingAnIconEachGetTheShellsIcon)
{
    const std::string desktop = DesktopDirectory();
    ASSERT_FALSE(desktop.empty());
    // Names of this run alone: every Wine prefix's desktop is the same home folder, which runs
    // from other build folders write into and clean up at the same time.
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    char tag[48] = {};
    std::snprintf(tag, sizeof tag, "%lx %llx", static_cast<unsigned long>(::GetCurrentProcessId()),
                  static_cast<unsigned long long>(now.QuadPart));
    const std::string stem = desktop + "\\qfs " + tag;
    const std::vector<std::string> made = {stem + " same a.txt", stem + " same b.txt", stem + " same c.txt",
                                           stem + " other.exe"};
    for (const std::string& path : made) {
        std::ofstream file(path);
        file << "x";
        ASSERT_TRUE(file.good()) << path;
    }
    ShellRecorder files;
    COShellListRequest request{nullptr, 0, {1, 0, 0, 0}, 0};
    m_files.EnumerateShellNonFolders(&request, 0, &files);
    std::vector<IGPImage*> seen;
    for (const std::string& path : made) {
        SCOPED_TRACE(path);
        const ShellRecorder::Item* item = files.Find(path);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->smallIcon, nullptr);
        const std::u16string wide = ToUtf16(path.c_str());
        SHFILEINFOW shell{};
        ASSERT_NE(::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(wide.c_str()), 0, &shell, sizeof shell,
                                   SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_SMALLICON),
                  0u);
        ASSERT_NE(shell.hIcon, nullptr);
        RefPtr<CLQImageData> expected = IconToImage(shell.hIcon, false);
        ::DestroyIcon(shell.hIcon);
        ASSERT_TRUE(expected);
        EXPECT_EQ(item->smallIconIndex, shell.iIcon);
        EXPECT_EQ(item->smallIcon->GetWidth(), expected->GetWidth());
        EXPECT_EQ(item->smallIcon->GetHeight(), expected->GetHeight());
        EXPECT_EQ(item->smallIcon->HasAlpha(), expected->HasAlpha());
        EXPECT_EQ(PixelsOf(item->smallIcon), PixelsOf(expected.Get()));
        for (IGPImage* other : seen)
            EXPECT_NE(item->smallIcon, other) << "each item owns its picture";
        seen.push_back(item->smallIcon);
    }
    for (const std::string& path : made)
        std::remove(path.c_str());
}

// A folder of the run's own on the desktop with files of the given names, listed through
// the shell; removed with everything in it when the fixture goes.
class ShellFolderOfFiles
{
public:
    explicit ShellFolderOfFiles(const std::vector<std::string>& names)
    {
        LARGE_INTEGER now{};
        ::QueryPerformanceCounter(&now);
        char tag[48] = {};
        std::snprintf(tag, sizeof tag, "%lx %llx", static_cast<unsigned long>(::GetCurrentProcessId()),
                      static_cast<unsigned long long>(now.QuadPart));
        folder = DesktopDirectory() + "\\qfs folder " + tag;
        ::CreateDirectoryW(reinterpret_cast<LPCWSTR>(ToUtf16(folder.c_str()).c_str()), nullptr);
        for (const std::string& name : names) {
            paths.push_back(folder + "\\" + name);
            std::ofstream(paths.back()) << "x";
        }
    }
    ~ShellFolderOfFiles()
    {
        for (const std::string& path : paths)
            std::remove(path.c_str());
        ::RemoveDirectoryW(reinterpret_cast<LPCWSTR>(ToUtf16(folder.c_str()).c_str()));
    }

    // Lists the folder's files with the wished icons into files, or briefly; false when the
    // desktop does not show the folder.
    bool ListFiles(CQXVFileSystem& system, ShellRecorder& files, uint8_t small, uint8_t large,
                   bool brief = false)
    {
        ShellRecorder desktop;
        system.EnumerateShellItems(nullptr, 0, &desktop);
        const ShellRecorder::Item* shown = desktop.Find(folder);
        if (shown == nullptr || shown->handle == nullptr)
            return false;
        COShellListRequest request{shown->handle, 0, {small, large, 0, 0}, 0};
        if (brief)
            system.EnumerateShellNonFoldersBrief(&request, 0, &files);
        else
            system.EnumerateShellNonFolders(&request, 0, &files);
        return true;
    }

    std::string folder;
    std::vector<std::string> paths;
};

// The shell's own answers for a path, asked by the path alone.
SHFILEINFOW AskShell(const std::string& path, UINT flags)
{
    SHFILEINFOW info{};
    ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(ToUtf16(path.c_str()).c_str()), 0, &info, sizeof info, flags);
    return info;
}

// A listing asks the listed folder rather than the whole namespace wherever it can: the
// paths, type names and icon indices are the shell's answers for each file all the same.
TEST_F(ShellNamespaceTest, FilesOfAFolderGetTheShellsPathTypeAndIconIndices)
{
    ShellFolderOfFiles made({"a.txt", "b.TXT", "c.csv", "d.exe", "no extension", "f.weird", "g.tar.gz",
                             "h.dots.in name.txt", "i. space"});
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large icons" : "small icons");
        ShellRecorder files;
        ASSERT_TRUE(made.ListFiles(m_files, files, large ? 0 : 1, large ? 1 : 0));
        EXPECT_EQ(files.items.size(), made.paths.size());
        for (const std::string& path : made.paths) {
            SCOPED_TRACE(path);
            const ShellRecorder::Item* item = files.Find(path);
            ASSERT_NE(item, nullptr);
            EXPECT_FALSE(item->folder);
            const std::string typeName = Utf8(AskShell(path, SHGFI_TYPENAME).szTypeName);
            EXPECT_EQ(item->typeName, typeName);
            const int index =
                AskShell(path, SHGFI_SYSICONINDEX | (large ? SHGFI_LARGEICON : SHGFI_SMALLICON)).iIcon;
            EXPECT_EQ(large ? item->largeIconIndex : item->smallIconIndex, index);
        }
    }
}

// Every call that names an item by its whole list walks the namespace down to the item's
// folder, and under Wine that walk grows with the folder: a listing makes a few such calls
// per kind of file, however many files the folder holds.
TEST_F(ShellNamespaceTest, AListingAsksTheWholeNamespaceByKindNotByFile)
{
    static const char* const kKinds[] = {".txt", ".csv", ".exe", ""};
    int64_t calls[2] = {};
    const int counts[2] = {12, 120};
    for (int size = 0; size < 2; ++size) {
        std::vector<std::string> names;
        for (int index = 0; index < counts[size]; ++index)
            names.push_back("file " + std::to_string(index) + kKinds[index % 4]);
        ShellFolderOfFiles made(names);
        ShellRecorder files;
        const int64_t before = GetShellWholeListCalls();
        ASSERT_TRUE(made.ListFiles(m_files, files, 1, 0));
        calls[size] = GetShellWholeListCalls() - before;
        EXPECT_EQ(files.items.size(), names.size());
    }
    EXPECT_EQ(calls[1], calls[0]) << "calls for " << counts[0] << " and " << counts[1] << " files";
    EXPECT_LE(calls[0], 2 * 4 + 4) << "a type name and an icon's pixels per kind, and the folder's own";
}

// A brief listing leaves out what the shell reads for each item alone; describing an item
// later answers what the full listing answers for it, its small icon's very pixels included.
TEST_F(ShellNamespaceTest, ADescribedItemOfABriefListingGetsTheFullListingsAnswers)
{
    ShellFolderOfFiles made({"a.txt", "b.TXT", "c.csv", "d.exe", "no extension", "f.weird", "g.tar.gz",
                             "h.dots.in name.txt", "i. space"});
    ShellRecorder full;
    ShellRecorder brief;
    ASSERT_TRUE(made.ListFiles(m_files, full, 1, 0));
    ASSERT_TRUE(made.ListFiles(m_files, brief, 1, 0, true));
    ASSERT_EQ(brief.items.size(), made.paths.size());
    ShellRecorder described;
    const COShellListRequest wishes{nullptr, 0, {1, 0, 0, 0}, 0};
    for (const ShellRecorder::Item& item : brief.items) {
        SCOPED_TRACE(item.path);
        const ShellRecorder::Item* whole = full.Find(item.path);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(item.typeName, whole->typeName);
        EXPECT_EQ(item.displayName, "(null)");
        EXPECT_EQ(item.smallIconIndex, -1);
        EXPECT_EQ(item.smallIcon, nullptr);
        ASSERT_NE(item.handle, nullptr);
        m_files.DescribeShellItem(item.handle, &wishes, 7, &described);
        ASSERT_EQ(described.items.size(), static_cast<size_t>(&item - brief.items.data()) + 1);
        const ShellRecorder::Item& answer = described.items.back();
        EXPECT_FALSE(answer.folder);
        EXPECT_EQ(answer.path, whole->path);
        EXPECT_EQ(answer.displayName, whole->displayName);
        EXPECT_EQ(answer.typeName, "(null)");
        EXPECT_EQ(answer.handle, item.handle);
        EXPECT_EQ(answer.userValue, 7u);
        EXPECT_EQ(answer.smallIconIndex, whole->smallIconIndex);
        ASSERT_NE(answer.smallIcon, nullptr);
        ASSERT_NE(whole->smallIcon, nullptr);
        EXPECT_NE(answer.smallIcon, whole->smallIcon) << "each answer owns its picture";
        EXPECT_EQ(PixelsOf(answer.smallIcon), PixelsOf(whole->smallIcon));
    }
    m_files.DescribeShellItem(nullptr, &wishes, 0, &described);
    EXPECT_EQ(described.items.size(), brief.items.size());
}

// The display name and the icon index are read for each item alone (under Wine from the
// registry): a full listing reads both for every file, a brief one for none, and a
// description for its one item.
TEST_F(ShellNamespaceTest, ABriefListingReadsNoItemAlone)
{
    const int counts[2] = {12, 120};
    int64_t fullReads[2] = {};
    int64_t briefReads[2] = {};
    for (int size = 0; size < 2; ++size) {
        std::vector<std::string> names;
        for (int index = 0; index < counts[size]; ++index)
            names.push_back("file " + std::to_string(index) + (index % 2 == 0 ? ".txt" : ".exe"));
        ShellFolderOfFiles made(names);
        ShellRecorder full;
        ShellRecorder brief;
        int64_t before = GetShellItemReads();
        ASSERT_TRUE(made.ListFiles(m_files, full, 1, 0));
        fullReads[size] = GetShellItemReads() - before;
        before = GetShellItemReads();
        ASSERT_TRUE(made.ListFiles(m_files, brief, 1, 0, true));
        briefReads[size] = GetShellItemReads() - before;
        ASSERT_EQ(brief.items.size(), names.size());
        ShellRecorder described;
        const COShellListRequest wishes{nullptr, 0, {1, 0, 0, 0}, 0};
        before = GetShellItemReads();
        m_files.DescribeShellItem(brief.items[3].handle, &wishes, 0, &described);
        EXPECT_EQ(GetShellItemReads() - before, 2) << "its name and its small icon's index";
    }
    // The desktop's folders are listed fully to find the folder: the same reads at both sizes.
    EXPECT_EQ(briefReads[1], briefReads[0]);
    EXPECT_EQ(fullReads[1] - fullReads[0], 2 * (counts[1] - counts[0])) << "a name and an index per file";
}

TEST_F(ShellNamespaceTest, DesktopNameAndDirectory)
{
    char tiny[4];
    std::memset(tiny, 'x', sizeof tiny);
    const char* answered = m_files.GetDesktopFolder(tiny, sizeof tiny);
    ASSERT_NE(answered, nullptr);
    std::string name = answered; // the next call replaces the file system's copy
    EXPECT_NE(name, "");
    EXPECT_EQ(tiny[0], '\0');

    char path[MAX_PATH];
    m_files.GetDesktopFolder(path, sizeof path);
    EXPECT_EQ(path, DesktopDirectory());
    EXPECT_GT(std::strlen(path), 3u);
    EXPECT_EQ(m_files.GetDesktopFolder(nullptr, 0), name);
}

} // namespace
