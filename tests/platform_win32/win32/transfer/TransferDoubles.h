#pragma once

#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "GP/CGPWindowNotifier.h"
#include "GP/GPDragRecord.h"
#include "common/graphics/CGPPoint.h"
#include "gui/painting/support/NullWindow.h"

// OLE for the test thread; the platform library's load does it for real programs.
inline void EnsureOle()
{
    static const HRESULT initialised = ::OleInitialize(nullptr);
    (void)initialised;
}

// One row of an interface table: the interface asked and the answer expected.
struct InterfaceCase
{
    const char* name;
    const IID* iid;
    HRESULT expected;
};
// Asks the object for each interface: an answered one must be self, an unanswered one
// must come back null. References the answers added are given back; counted tells whether
// the object counts them (a window's drop target does not). Uses gtest's checks.
void ExpectInterfaces(IUnknown* object, void* self, std::initializer_list<InterfaceCase> cases, bool counted);

// Movable global memory holding the bytes.
inline HGLOBAL GlobalOf(const void* bytes, size_t size)
{
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory != nullptr && size > 0) {
        void* locked = ::GlobalLock(memory);
        std::memcpy(locked, bytes, size);
        ::GlobalUnlock(memory);
    }
    return memory;
}

inline std::vector<uint8_t> BytesOf(HGLOBAL memory)
{
    const auto* locked = static_cast<const uint8_t*>(::GlobalLock(memory));
    std::vector<uint8_t> bytes(locked, locked + ::GlobalSize(memory));
    ::GlobalUnlock(memory);
    return bytes;
}

// A foreign data object: it offers its entries in order and hands out each medium itself
// (not a copy), with itself as the release object, so that it counts the media given and
// released. GetData fails for entries marked so; EnumFormatEtc fails when told to.
class ForeignDataObject final : public IDataObject
{
public:
    struct Entry
    {
        CLIPFORMAT format;
        DWORD tymed;
        HANDLE handle; // owned, freed with the object
        bool fails = false;
    };

    ~ForeignDataObject()
    {
        for (const Entry& entry : entries) {
            STGMEDIUM medium{};
            medium.tymed = entry.tymed;
            medium.hGlobal = entry.handle;
            if (entry.handle != nullptr)
                ::ReleaseStgMedium(&medium);
        }
    }

    void AddGlobal(CLIPFORMAT format, const void* bytes, size_t size, bool fails = false)
    {
        entries.push_back({format, TYMED_HGLOBAL, GlobalOf(bytes, size), fails});
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++count); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--count); }
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        for (const Entry& entry : entries)
            if (entry.format == format->cfFormat && !entry.fails && (entry.tymed & format->tymed) != 0) {
                medium->tymed = entry.tymed;
                medium->hGlobal = entry.handle;
                medium->pUnkForRelease = this;
                AddRef();
                ++given;
                return S_OK;
            }
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** out) override
    {
        *out = nullptr;
        if (enumFails)
            return E_FAIL;
        std::vector<FORMATETC> formats;
        for (const Entry& entry : entries)
            formats.push_back({entry.format, nullptr, DVASPECT_CONTENT, -1, entry.tymed});
        return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    std::vector<Entry> entries;
    bool enumFails = false;
    int count = 1; // the test's own reference
    int given = 0; // media handed out
};

// A window owner that records the drag records it hears and answers each with its effect.
class DragRecorder final : public CGPWindowNotifier
{
public:
    struct Heard
    {
        uint8_t phase;
        uint8_t button;
        uint16_t modifiers;
        CGPPoint point;
        IBDDragData* data;
        std::vector<std::string> texts; // the data's Unicode texts then
    };

    bool OnDragDrop(IGPWindow*, const CGPPoint& point, GPDragRecord* record) override;

    std::vector<Heard> heard;
    uint16_t effect = 0;
};
