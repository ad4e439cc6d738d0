/*
 * Stores formats with their data and serves them through COM's IDataObject. SetData and AddGlobal
 * append items, which the object owns until its destructor releases them. GetData looks up the
 * first matching item and hands out a copy made by CopyMedium, so the caller releases its medium
 * without touching the stored one. EnumFormatEtc copies the format list into a separate enumerator
 * with its own reference count. The counts are atomic, but the item list has no lock.
 */
#include "platform_win32/win32/transfer/CQXVDataObject.h"

#include <atomic>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>
#include <vector>

#include "common/runtime/CLQDebugChannel.h"

QXV_DEBUG_CHANNEL("platform")

namespace {

// A copy of a file name in task memory, which ReleaseStgMedium frees.
LPOLESTR CopyFileName(LPCOLESTR name)
{
    if (name == nullptr)
        return nullptr;
    // The terminator is included: "a.txt" takes (5 + 1) * 2 = 12 bytes.
    size_t bytes = (std::wcslen(name) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPOLESTR>(::CoTaskMemAlloc(bytes));
    if (copy != nullptr)
        std::memcpy(copy, name, bytes);
    return copy;
}

// The formats of a data object as they were when it was asked, for getting. The shell's
// stock enumerator is not used: Wine's hands it out with one reference too many, so each
// drag entering a window leaked one. Counted atomically, as the data object is.
class FormatEnumerator final : public IEnumFORMATETC
{
public:
    FormatEnumerator(std::vector<FORMATETC> formats, size_t position)
        : m_formats(std::move(formats)), m_position(position)
    {
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (out == nullptr)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IEnumFORMATETC) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IEnumFORMATETC*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_count; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because the members are gone after the delete.
        const ULONG count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }
    // A null fetched count is allowed for one format only, as the interface has it.
    STDMETHODIMP Next(ULONG wanted, FORMATETC* formats, ULONG* fetched) override
    {
        if (formats == nullptr || (fetched == nullptr && wanted != 1))
            return E_INVALIDARG;
        // With three formats and the position at 2, a request for two fills one entry, reports 1
        // and answers S_FALSE.
        ULONG given = 0;
        for (; given < wanted && m_position < m_formats.size(); ++given)
            formats[given] = m_formats[m_position++];
        if (fetched != nullptr)
            *fetched = given;
        return given == wanted ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override
    {
        // The step is capped at what is left, so the position never passes the size and this
        // subtraction cannot wrap. With three formats at position 1, Skip(5) stops at 3 and
        // answers S_FALSE.
        const size_t left = m_formats.size() - m_position;
        m_position += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_position = 0;
        return S_OK;
    }
    // The clone continues from the current position and then moves independently.
    STDMETHODIMP Clone(IEnumFORMATETC** out) override
    {
        if (out == nullptr)
            return E_INVALIDARG;
        *out = nullptr;
        try {
            *out = new FormatEnumerator(m_formats, m_position);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    // Private, so that the object can end only through Release.
    ~FormatEnumerator() = default;

    // Starts at 1 for the creator, whose pointer goes straight to the caller without an AddRef.
    std::atomic<ULONG> m_count{1};
    std::vector<FORMATETC> m_formats; // no target devices: the data object keeps none
    size_t m_position;
};

} // namespace

// Starts from a plain copy of the structure, then replaces or references what the medium type
// owns. The target is written only at the end, so a false answer leaves it untouched.
bool CopyMedium(CLIPFORMAT format, const STGMEDIUM& medium, STGMEDIUM& copy)
{
    STGMEDIUM made = medium;
    switch (medium.tymed) {
    case TYMED_HGLOBAL:
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
        // The handles share a union, so hGlobal stands for each of these four types; the clipboard
        // format tells OleDuplicateData how to duplicate it. A null source handle is copied as
        // null and counts as success.
        made.hGlobal = static_cast<HGLOBAL>(::OleDuplicateData(medium.hGlobal, format, 0));
        if (made.hGlobal == nullptr && medium.hGlobal != nullptr)
            return false;
        break;
    case TYMED_FILE:
        // A name is text, not a handle the duplicator knows: it is copied.
        made.lpszFileName = CopyFileName(medium.lpszFileName);
        if (made.lpszFileName == nullptr && medium.lpszFileName != nullptr)
            return false;
        break;
    case TYMED_ISTREAM:
    case TYMED_ISTORAGE:
        if (medium.pstm != nullptr)
            medium.pstm->AddRef(); // a stream and a storage both start as IUnknown
        break;
    default:
        break;
    }
    if (made.pUnkForRelease != nullptr)
        made.pUnkForRelease->AddRef();
    copy = made;
    return true;
}

CQXVDataObject::~CQXVDataObject()
{
    for (Item& item : m_items)
        ::ReleaseStgMedium(&item.medium);
}

STDMETHODIMP CQXVDataObject::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *out = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CQXVDataObject::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_count));
}

STDMETHODIMP_(ULONG) CQXVDataObject::Release()
{
    LONG remaining = ::InterlockedDecrement(&m_count);
    if (remaining == 0)
        delete this;
    return static_cast<ULONG>(remaining);
}

// The medium type is a bit mask, and one shared bit is enough: a request for HGLOBAL or ISTREAM (1
// | 4 = 5) matches an item stored as HGLOBAL (1). Format, aspect and index must be equal; the
// target device is ignored. Of several matches the earliest added wins.
const CQXVDataObject::Item* CQXVDataObject::Find(const FORMATETC& request) const
{
    for (const Item& item : m_items)
        if ((item.format.tymed & request.tymed) != 0 && item.format.cfFormat == request.cfFormat &&
            item.format.dwAspect == request.dwAspect && item.format.lindex == request.lindex)
            return &item;
    return nullptr;
}

STDMETHODIMP CQXVDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (format == nullptr || medium == nullptr)
        return E_INVALIDARG;
    QXV_TRACE("format %u index %ld", format->cfFormat, format->lindex);
    const Item* item = Find(*format);
    if (item == nullptr)
        return DV_E_FORMATETC;
    return CopyMedium(item->format.cfFormat, item->medium, *medium) ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CQXVDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CQXVDataObject::QueryGetData(FORMATETC* format)
{
    if (format == nullptr)
        return E_INVALIDARG;
    // Only a first filter on the content bit; Find then compares the whole aspect, by the same
    // test GetData uses.
    if ((format->dwAspect & DVASPECT_CONTENT) == 0)
        return DV_E_DVASPECT;
    return Find(*format) != nullptr ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP CQXVDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical)
{
    // The interface requires this pointer to be cleared even when the call is not implemented.
    if (canonical != nullptr)
        canonical->ptd = nullptr;
    return E_NOTIMPL;
}

// With release set, the object takes over the caller's medium, but only on success; after a
// failure the caller still owns it. Without release the object stores its own copy and the
// caller's medium stays the caller's.
STDMETHODIMP CQXVDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (format == nullptr || medium == nullptr)
        return E_INVALIDARG;
    // The format must name exactly the medium's type, so a mask of several types is refused.
    if (format->tymed != medium->tymed)
        return E_FAIL;
    Item item{*format, *medium};
    item.format.ptd = nullptr; // target devices are not kept
    if (!release && !CopyMedium(format->cfFormat, *medium, item.medium))
        return E_OUTOFMEMORY;
    try {
        m_items.push_back(item);
    } catch (const std::bad_alloc&) {
        // Only a copy made here is released; a medium being handed over still belongs to the
        // caller.
        if (!release)
            ::ReleaseStgMedium(&item.medium);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// Takes the memory whatever the outcome: a failed SetData leaves it with its caller, which is this
// method, so it is freed here.
bool CQXVDataObject::AddGlobal(CLIPFORMAT format, LONG index, HGLOBAL memory)
{
    FORMATETC item{format, nullptr, DVASPECT_CONTENT, index, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = memory;
    if (SUCCEEDED(SetData(&item, &medium, TRUE)))
        return true;
    ::GlobalFree(memory);
    return false;
}

STDMETHODIMP CQXVDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    // Both the list and the enumerator may run out of memory, and a C++ exception must not cross
    // the COM interface.
    try {
        std::vector<FORMATETC> formats;
        for (const Item& item : m_items)
            formats.push_back(item.format);
        *out = new FormatEnumerator(std::move(formats), 0);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

STDMETHODIMP CQXVDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CQXVDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CQXVDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
