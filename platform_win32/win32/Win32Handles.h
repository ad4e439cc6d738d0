#pragma once

#include <windows.h>

#include <utility>

#include "platform_win32/win32/gdi/GdiObjectLedger.h"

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

// GDI objects, memory device contexts and icons are made through CountMade and freed
// through the ledger, which counts them.
struct GdiObjectTraits
{
    static void Close(HGDIOBJ object) { DeleteGdiObject(object); }
};
struct MemoryDCTraits
{
    static void Close(HDC dc) { DeleteMemoryDC(dc); }
};
struct IconTraits
{
    static void Close(HICON icon) { DestroyCountedIcon(icon); }
};
struct LibraryTraits
{
    static void Close(HMODULE module) { ::FreeLibrary(module); }
};
struct KernelHandleTraits
{
    static void Close(HANDLE handle) { ::CloseHandle(handle); }
};

template <typename Handle> using GdiObject = OwnedHandle<Handle, GdiObjectTraits>;
using GdiBrush = GdiObject<HBRUSH>;
using GdiPen = GdiObject<HPEN>;
using GdiFont = GdiObject<HFONT>;
using GdiRegion = GdiObject<HRGN>;
using GdiBitmap = GdiObject<HBITMAP>;
using MemoryDC = OwnedHandle<HDC, MemoryDCTraits>;
using OwnedIcon = OwnedHandle<HICON, IconTraits>;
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

// Selects an object into a device context and selects the one it replaced back when it
// goes. A null object selects nothing. The device context is borrowed.
class SelectGuard
{
public:
    SelectGuard(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_previous(dc != nullptr && object != nullptr ? ::SelectObject(dc, object) : nullptr)
    {
    }
    ~SelectGuard()
    {
        if (m_previous != nullptr)
            ::SelectObject(m_dc, m_previous);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A window's device context, released to the window when the wrapper goes. Null when the
// window is null or has none.
class WindowDC
{
public:
    explicit WindowDC(HWND window) : m_window(window), m_dc(window != nullptr ? ::GetDC(window) : nullptr) {}
    ~WindowDC()
    {
        if (m_dc)
            ::ReleaseDC(m_window, m_dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};
