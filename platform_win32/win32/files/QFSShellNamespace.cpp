#include "platform_win32/win32/files/QFSShellNamespace.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "CO/ICOFileEnumerator.h"
#include "GP/IGPImage.h"
#include "platform_win32/files/QFSPath.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/files/CQFSHandle.h"
#include "platform_win32/win32/gdi/GdiBitmaps.h"
#include "resource/images/CLQImageData.h"

namespace {

// The size and open flags of each wished icon, by COShellIcon.
constexpr UINT kIconFlags[kShellIconCount] = {
    SHGFI_SMALLICON, SHGFI_LARGEICON, SHGFI_SMALLICON | SHGFI_OPENICON, SHGFI_LARGEICON | SHGFI_OPENICON};
// Display names are read with room for this many characters.
constexpr UINT kDisplayNameRoom = 8192;

// note [listing by the folder]
// A shell call that names an item by its whole identifier list first walks the namespace
// from the desktop down to the item's folder, and under Wine that walk costs time that grows
// with the folder's size: a listing that asked so for every item grew with the square of
// the folder's size. A listing therefore asks the folder it lists, by the item's own list,
// for what it can answer the same way:
// - the file-system path is the item's parsing name when it has SFGAO_FILESYSTEM (what
//   SHGetPathFromIDListW answers; empty beyond MAX_PATH, as there), else empty;
// - the closed icons' system index comes from SHMapPIDLToSystemImageListIndex, the index
//   SHGetFileInfoW gives both sizes;
// - a file's type name depends on its extension alone, so it is asked once per extension.
// The rest (open icons, the type names of folders and virtual items, and an icon's pixels,
// read once per index, see note [listing icons]) still names the item by its whole list.
std::atomic<int64_t> s_wholeListCalls{0};

// note [described when wanted]
// Under Wine the shell reads the registry for each item's in-folder display name (whether
// its extension is hidden) and for its icon index (its class's icon), so those two cost far
// more per item than the rest of a listing. A brief listing leaves them out and hands each
// item's handle instead, which keeps the folder it was listed in; DescribeShellItem asks
// that folder for them later, for the items a caller shows, with the same calls a full
// listing makes. The icon pixels the file system reads for its descriptions are kept by
// index for its life: the system image list keeps an index's icon for the process's.
std::atomic<int64_t> s_itemReads{0};

// SHGetFileInfoW of the item named by its whole list, counted.
DWORD_PTR AskByWholeList(const CQFSHandle& item, UINT flags, SHFILEINFOW& info)
{
    s_wholeListCalls.fetch_add(1, std::memory_order_relaxed);
    return ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(item.GetList()), 0, &info, sizeof info,
                            flags | SHGFI_PIDL);
}

std::string Utf8Of(const wchar_t* text)
{
    return ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(text)));
}

// The item's display name of the form (relative to the folder); false when unreadable.
bool WideNameOf(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF form, std::vector<wchar_t>& text)
{
    STRRET returned{};
    if (FAILED(folder->GetDisplayNameOf(item, form, &returned)))
        return false;
    text.assign(kDisplayNameRoom, L'\0');
    return SUCCEEDED(::StrRetToBufW(&returned, item, text.data(), kDisplayNameRoom));
}

// The in-folder display name of the item (relative to the folder); false when unreadable.
bool DisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, std::string& name)
{
    s_itemReads.fetch_add(1, std::memory_order_relaxed);
    std::vector<wchar_t> text;
    if (!WideNameOf(folder, item, SHGDN_INFOLDER, text))
        return false;
    name = Utf8Of(text.data());
    return true;
}

// Drive items of My Computer carry "/", the drive letter, ":" and "\" in their data: the
// shell gives their icons by the root text rather than by the list.
bool DriveRootOf(LPCITEMIDLIST item, wchar_t root[4])
{
    USHORT size = item->mkid.cb;
    if (size < sizeof(USHORT) + 4)
        return false;
    const auto* data = reinterpret_cast<const char*>(item->mkid.abID);
    if (data[0] != '/' || !std::isalpha(static_cast<unsigned char>(data[1])) || data[2] != ':')
        return false;
    root[0] = static_cast<wchar_t>(data[1]);
    root[1] = L':';
    root[2] = static_cast<wchar_t>(static_cast<unsigned char>(data[3]));
    root[3] = L'\0';
    return true;
}

// note [listing icons]
// Asking the shell for an icon handle and reading its pixels costs far more than asking
// for the item's index in the system image list, and the items of a folder share a few
// indices. A listing reads each index's pixels once and hands every item with that index
// its own copy: the icon at an index is the icon the shell would have handed.
class ListingIcons
{
public:
    explicit ListingIcons(QFSShellIcons& kept) : m_read(kept.read) {}

    // The item's icon of the kind as a new image with one reference; null when the shell
    // has none.
    CLQImageData* Make(const wchar_t* root, IShellFolder* folder, LPCITEMIDLIST relative,
                       const CQFSHandle& item, int which, int* index)
    {
        const UINT flags = kIconFlags[which];
        const int known = root == nullptr ? IndexByFolder(folder, relative, which) : -1;
        SHFILEINFOW info{};
        if (known >= 0)
            info.iIcon = known;
        // Without an index nothing can be shared: the item's own icon, as the shell hands it.
        else if (Ask(root, item, SHGFI_SYSICONINDEX | flags, info) == 0)
            return Read(root, item, flags, index).Leak();
        *index = info.iIcon;
        auto found = m_read.find({info.iIcon, which});
        if (found == m_read.end()) {
            int readIndex = 0;
            found =
                m_read.emplace(std::make_pair(info.iIcon, which), Read(root, item, flags, &readIndex)).first;
        }
        CLQImageData* read = found->second.Get();
        if (read == nullptr)
            return nullptr;
        RefPtr<CLQImageData> copy = RefPtr<CLQImageData>::Adopt(new CLQImageData(*read, nullptr));
        copy->SetHasAlpha(read->HasAlpha());
        return copy.Leak();
    }

private:
    // The system index of a closed icon asked of the folder; -1 for an open icon or when the
    // folder cannot tell. See note [listing by the folder].
    static int IndexByFolder(IShellFolder* folder, LPCITEMIDLIST relative, int which)
    {
        if (which != kShellIconSmall && which != kShellIconLarge)
            return -1;
        s_itemReads.fetch_add(1, std::memory_order_relaxed);
        return ::SHMapPIDLToSystemImageListIndex(folder, relative, nullptr);
    }

    static DWORD_PTR Ask(const wchar_t* root, const CQFSHandle& item, UINT flags, SHFILEINFOW& info)
    {
        if (root != nullptr)
            return ::SHGetFileInfoW(root, 0, &info, sizeof info, flags);
        return AskByWholeList(item, flags, info);
    }

    // The icon's pixels as the shell hands them, and its index; null without an icon.
    static RefPtr<CLQImageData> Read(const wchar_t* root, const CQFSHandle& item, UINT flags, int* index)
    {
        SHFILEINFOW info{};
        Ask(root, item, SHGFI_SYSICONINDEX | SHGFI_ICON | flags, info);
        *index = info.iIcon;
        if (info.hIcon == nullptr)
            return nullptr;
        RefPtr<CLQImageData> image = IconToImage(info.hIcon, false);
        ::DestroyIcon(info.hIcon);
        return image;
    }

    std::map<std::pair<int, int>, RefPtr<CLQImageData>>& m_read; // by index and kind
};

void MakeIcons(const COShellListRequest* request, IShellFolder* folder, LPCITEMIDLIST relative,
               const CQFSHandle& item, COShellItemRecord& record, ListingIcons& icons)
{
    wchar_t root[4];
    bool byRoot = DriveRootOf(relative, root);
    for (int which = 0; which < kShellIconCount; ++which) {
        if (request == nullptr || request->icons[which] == 0)
            continue;
        record.icons[which] =
            icons.Make(byRoot ? root : nullptr, folder, relative, item, which, &record.iconIndices[which]);
    }
}

std::string TypeNameOf(const CQFSHandle& item)
{
    SHFILEINFOW info{};
    if (AskByWholeList(item, SHGFI_TYPENAME, info) == 0)
        return {};
    return Utf8Of(info.szTypeName);
}

// The type names of a listing's files by extension; see note [listing by the folder].
class ListingTypes
{
public:
    // The item's type name; path is its file-system path, empty for a virtual item.
    const std::string& Of(const CQFSHandle& item, const std::wstring& path, QFSShellMode mode)
    {
        if (mode == QFSShellMode::Folders || path.empty()) {
            m_own = TypeNameOf(item);
            return m_own;
        }
        const std::wstring extension = ::PathFindExtensionW(path.c_str());
        auto found = m_byExtension.find(extension);
        if (found == m_byExtension.end())
            found = m_byExtension.emplace(extension, TypeNameOf(item)).first;
        return found->second;
    }

private:
    std::map<std::wstring, std::string> m_byExtension;
    std::string m_own;
};

// The item's file-system path; see note [listing by the folder].
std::wstring FileSystemPathOf(IShellFolder* folder, LPCITEMIDLIST item, SFGAOF attributes)
{
    std::vector<wchar_t> text;
    if ((attributes & SFGAO_FILESYSTEM) == 0 || !WideNameOf(folder, item, SHGDN_FORPARSING, text))
        return {};
    std::wstring path(text.data());
    if (path.size() >= MAX_PATH)
        return {};
    return path;
}

// The attributes that decide whether and how an item is listed.
SFGAOF AttributesOf(IShellFolder* folder, LPCITEMIDLIST item, const COShellListRequest* request,
                    QFSShellMode mode)
{
    SFGAOF attributes = SFGAO_FILESYSTEM | SFGAO_HASPROPSHEET;
    if (mode == QFSShellMode::Folders) {
        attributes |= SFGAO_STREAM;
        if (request != nullptr && request->askSubfolders != 0)
            attributes |= SFGAO_HASSUBFOLDER;
    }
    if (FAILED(folder->GetAttributesOf(1, &item, &attributes)))
        return 0;
    return attributes;
}

void ListItem(CQFSHandle& parent, LPCITEMIDLIST relative, const COShellListRequest* request,
              uintptr_t userValue, ICOFileEnumerator& enumerator, ICOFileSystem* fileSystem,
              QFSShellMode mode, ListingIcons& icons, ListingTypes& types)
{
    IShellFolder* folder = parent.GetFolder();
    SFGAOF attributes = AttributesOf(folder, relative, request, mode);
    if (mode == QFSShellMode::Folders && (attributes & SFGAO_STREAM) != 0)
        return;
    if ((attributes & (SFGAO_FILESYSTEM | SFGAO_HASPROPSHEET)) == 0)
        return;
    RefPtr<CQFSHandle> item = CQFSHandle::MakeChild(parent, relative);
    if (!item)
        return;
    COShellItemRecord record{};
    record.isFileSystem = (attributes & SFGAO_FILESYSTEM) != 0 ? 1 : 0;
    record.hasSubfolders = (attributes & SFGAO_HASSUBFOLDER) != 0 ? 1 : 0;
    std::string displayName;
    const bool brief = mode == QFSShellMode::BriefNonFolders;
    if (!brief && DisplayNameOf(folder, relative, displayName))
        record.displayName = displayName.c_str();
    const std::wstring widePath = FileSystemPathOf(folder, relative, attributes);
    const std::string path = Utf8Of(widePath.c_str());
    if (brief) {
        std::fill(std::begin(record.iconIndices), std::end(record.iconIndices), -1);
        record.item = item->AsItem();
    } else {
        MakeIcons(request, folder, relative, *item, record, icons);
    }
    record.typeName = types.Of(*item, widePath, mode).c_str();
    IShellFolder* bound = nullptr;
    if (SUCCEEDED(
            folder->BindToObject(relative, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&bound))) &&
        bound != nullptr) {
        item->SetFolder(bound);
        record.item = item->AsItem();
    }
    if (mode == QFSShellMode::Folders)
        enumerator.OnShellFolder(path.c_str(), &record, fileSystem, userValue);
    else
        enumerator.OnShellItem(path.c_str(), &record, fileSystem, userValue);
    if (request != nullptr && request->recurse != 0 && item->GetFolder() != nullptr) {
        COShellListRequest inner = *request;
        inner.item = item->AsItem();
        ListShellItems(&inner, userValue, enumerator, fileSystem, QFSShellMode::Folders);
    }
}

} // namespace

void ListShellItems(const COShellListRequest* request, uintptr_t userValue, ICOFileEnumerator& enumerator,
                    ICOFileSystem* fileSystem, QFSShellMode mode)
{
    RefPtr<CQFSHandle> parent = request != nullptr && request->item != nullptr
                                    ? RefPtr<CQFSHandle>(CQFSHandle::From(request->item))
                                    : CQFSHandle::MakeDesktop();
    if (!parent || parent->GetFolder() == nullptr)
        return;
    IEnumIDList* madeItems = nullptr;
    SHCONTF kinds = mode == QFSShellMode::Folders ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS;
    if (parent->GetFolder()->EnumObjects(nullptr, kinds, &madeItems) != S_OK || madeItems == nullptr)
        return;
    RefPtr<IEnumIDList> items = RefPtr<IEnumIDList>::Adopt(madeItems);
    LPITEMIDLIST relative = nullptr;
    QFSShellIcons read;
    ListingIcons icons(read);
    ListingTypes types;
    while (items->Next(1, &relative, nullptr) == S_OK && relative != nullptr) {
        ListItem(*parent, relative, request, userValue, enumerator, fileSystem, mode, icons, types);
        ::CoTaskMemFree(std::exchange(relative, nullptr));
    }
}

void DescribeShellItem(CQFSHandle& item, const COShellListRequest* request, uintptr_t userValue,
                       ICOFileEnumerator& enumerator, ICOFileSystem* fileSystem, QFSShellIcons& kept)
{
    CQFSHandle* parent = item.GetParent();
    IShellFolder* folder = parent != nullptr ? parent->GetFolder() : nullptr;
    if (folder == nullptr || item.GetList() == nullptr)
        return;
    // The item's list is its folder's followed by its own one-level list.
    LPCITEMIDLIST relative = ::ILFindLastID(item.GetList());
    const SFGAOF attributes = AttributesOf(folder, relative, request, QFSShellMode::NonFolders);
    COShellItemRecord record{};
    record.item = item.AsItem();
    record.isFileSystem = (attributes & SFGAO_FILESYSTEM) != 0 ? 1 : 0;
    std::string displayName;
    if (DisplayNameOf(folder, relative, displayName))
        record.displayName = displayName.c_str();
    const std::string path = Utf8Of(FileSystemPathOf(folder, relative, attributes).c_str());
    ListingIcons icons(kept);
    MakeIcons(request, folder, relative, item, record, icons);
    enumerator.OnShellItem(path.c_str(), &record, fileSystem, userValue);
}

std::string ShellItemPath(const CQFSHandle& handle)
{
    if (handle.GetList() == nullptr)
        return {};
    wchar_t path[MAX_PATH] = {};
    s_wholeListCalls.fetch_add(1, std::memory_order_relaxed);
    if (!::SHGetPathFromIDListW(handle.GetList(), path))
        return {};
    return Utf8Of(path);
}

std::string DesktopDisplayName()
{
    RefPtr<CQFSHandle> desktop = CQFSHandle::MakeDesktop();
    if (!desktop)
        return {};
    const USHORT empty = 0; // the empty list names the desktop itself
    std::string name;
    if (!DisplayNameOf(desktop->GetFolder(), reinterpret_cast<LPCITEMIDLIST>(&empty), name))
        return {};
    return name;
}

std::string DesktopDirectory()
{
    wchar_t path[MAX_PATH] = {};
    if (!::SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE))
        return {};
    return Utf8Of(path);
}

RefPtr<IGPImage> FileNameIcon(const char* path, uint32_t flags)
{
    std::u16string wide = ToUtf16(path);
    if (wide.empty())
        return {};
    SHFILEINFOW info{};
    UINT asked = (flags & 1) != 0 ? SHGFI_SMALLICON : SHGFI_LARGEICON;
    if (::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(wide.c_str()), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                         asked | SHGFI_ICON | SHGFI_USEFILEATTRIBUTES) == 0 ||
        info.hIcon == nullptr)
        return {};
    RefPtr<CLQImageData> image = IconToImage(info.hIcon, false);
    ::DestroyIcon(info.hIcon);
    return RefPtr<IGPImage>(image.Get());
}

int64_t GetShellWholeListCalls()
{
    return s_wholeListCalls.load(std::memory_order_relaxed);
}

int64_t GetShellItemReads()
{
    return s_itemReads.load(std::memory_order_relaxed);
}
