/*
 * Builds reference-counted handles for shell items by joining identifier lists. MakeDesktop starts
 * a chain with no list, and MakeChild appends a relative list to its parent's, which gives an
 * absolute one. A child keeps its parent alive, while SetFolder can attach an IShellFolder later
 * and the destructor gives folder and list back.
 */
#include "platform_win32/win32/files/CQFSHandle.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

// The bytes of an identifier list without its 2-byte terminator.
uint32_t ListBytes(LPCITEMIDLIST list)
{
    if (list == nullptr)
        return 0;
    uint32_t bytes = 0;
    const auto* at = reinterpret_cast<const uint8_t*>(list);
    // Each item begins with a 2-byte size that counts itself, so items of 20 and 12 bytes give 32,
    // and a size of 0 ends the list.
    for (;;) {
        USHORT size = 0;
        std::memcpy(&size, at + bytes, sizeof size);
        if (size == 0)
            return bytes;
        bytes += size;
    }
}

} // namespace

CQFSHandle::CQFSHandle(LPITEMIDLIST list, uint32_t length, IShellFolder* folder)
    : CLQRefCount2(1), m_length(length), m_folder(folder), m_list(list)
{
}

CQFSHandle::~CQFSHandle()
{
    if (m_folder != nullptr)
        m_folder->Release();
    ::CoTaskMemFree(m_list);
}

RefPtr<CQFSHandle> CQFSHandle::MakeDesktop()
{
    IShellFolder* desktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop)) || desktop == nullptr)
        return {};
    auto* handle = new (std::nothrow) CQFSHandle(nullptr, 0, desktop);
    // Without a handle nobody owns the desktop reference, so it is released here.
    if (handle == nullptr)
        desktop->Release();
    return RefPtr<CQFSHandle>::Adopt(handle);
}

RefPtr<CQFSHandle> CQFSHandle::MakeChild(CQFSHandle& parent, LPCITEMIDLIST relative)
{
    uint32_t parentBytes = ListBytes(parent.m_list);
    uint32_t childBytes = ListBytes(relative);
    // Lists of 32 and 14 bytes make 48: only one terminator is kept, after the last item.
    uint32_t length = parentBytes + childBytes + 2;
    auto* list = static_cast<LPITEMIDLIST>(::CoTaskMemAlloc(length));
    if (list == nullptr)
        return {};
    auto* bytes = reinterpret_cast<uint8_t*>(list);
    if (parentBytes > 0)
        std::memcpy(bytes, parent.m_list, parentBytes);
    if (childBytes > 0)
        std::memcpy(bytes + parentBytes, relative, childBytes);
    bytes[length - 2] = 0;
    bytes[length - 1] = 0;
    auto* handle = new (std::nothrow) CQFSHandle(list, length, nullptr);
    if (handle == nullptr) {
        ::CoTaskMemFree(list);
        return {};
    }
    handle->m_parent = RefPtr<CQFSHandle>(&parent);
    return RefPtr<CQFSHandle>::Adopt(handle);
}

void CQFSHandle::SetFolder(IShellFolder* folder)
{
    if (m_folder != nullptr)
        m_folder->Release();
    m_folder = folder;
}
