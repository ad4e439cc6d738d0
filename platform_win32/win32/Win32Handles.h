#pragma once

#include <windows.h>

#include <utility>

// Owning wrappers of Win32 handles, one per release function, and a non-owning kind for
// borrowed handles so that those can never be released by mistake.
template <typename Handle, typename Traits> class OwnedHandle
{
public:
    OwnedHandle() = default;
    explicit OwnedHandle(Handle handle) : m_handle(handle) {}
    OwnedHandle(OwnedHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, Handle{})) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.m_handle, Handle{}));
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { Reset(); }

    void Reset(Handle handle = Handle{})
    {
        if (m_handle)
            Traits::Close(m_handle);
        m_handle = handle;
    }
    [[nodiscard]] Handle Release() { return std::exchange(m_handle, Handle{}); }
    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Handle{}; }

private:
    Handle m_handle{};
};

struct GdiBrushTraits
{
    static void Close(HBRUSH brush) { ::DeleteObject(brush); }
};
struct LibraryTraits
{
    static void Close(HMODULE module) { ::FreeLibrary(module); }
};
struct KernelHandleTraits
{
    static void Close(HANDLE handle) { ::CloseHandle(handle); }
};

using GdiBrush = OwnedHandle<HBRUSH, GdiBrushTraits>;
using LoadedLibrary = OwnedHandle<HMODULE, LibraryTraits>;
using KernelHandle = OwnedHandle<HANDLE, KernelHandleTraits>;

// The screen device context, released when the wrapper goes.
class ScreenDC
{
public:
    ScreenDC() : m_dc(::GetDC(nullptr)) {}
    ~ScreenDC()
    {
        if (m_dc)
            ::ReleaseDC(nullptr, m_dc);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};
