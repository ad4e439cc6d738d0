#pragma once

#include <windows.h>
#include <ole2.h>

#include <vector>

// The OLE data object of outgoing drags: items of a clipboard format and a medium, in the
// order they were stored. Its count is atomic, since OLE may count it from its own code;
// everything else runs on the user-interface thread. At zero it releases every stored
// medium and deletes itself.
class CQXVDataObject final : public IDataObject
{
public:
    // Count 1, owned by the creator; no items.
    CQXVDataObject() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // Copies the first item matching the request's format, aspect and index whose medium
    // kind shares a bit with the request's.
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    // Appends an item: with release the medium is taken over as it is, without it a copy
    // is stored. E_FAIL when the format's medium kind is not the medium's.
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD connection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** out) override;

    // Stores a global-memory item of the format and index, taking over the memory; false
    // (the memory freed) when the item is refused.
    [[nodiscard]] bool AddGlobal(CLIPFORMAT format, LONG index, HGLOBAL memory);

private:
    struct Item
    {
        FORMATETC format;
        STGMEDIUM medium;
    };

    ~CQXVDataObject();
    const Item* Find(const FORMATETC& request) const;

    LONG m_count = 1;
    std::vector<Item> m_items; // each medium owned by the object
};

// A copy of the medium for the format: memory, GDI objects and metafiles duplicated, file
// names copied, streams and storages shared with a reference added, the release object
// shared with a reference added. False, with copy untouched, when it cannot be made.
[[nodiscard]] bool CopyMedium(CLIPFORMAT format, const STGMEDIUM& medium, STGMEDIUM& copy);
