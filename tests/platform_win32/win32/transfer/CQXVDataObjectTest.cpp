/*
 * Checks the OLE data object that offers drag data, calling its IDataObject methods directly
 * without a real drag. All tests but the SetData one start from MakeTwoTexts, whose two items
 * share a format and differ only in lindex. GetData answers with global memory in a STGMEDIUM,
 * which the test reads through WideOf and then has to release. EnsureOle runs before any object is
 * made.
 */
#include "platform_win32/win32/transfer/CQXVDataObject.h"

#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "platform_win32/win32/transfer/DragDataTransfer.h"
#include "platform_win32/win32/transfer/TransferDoubles.h"

#include <gtest/gtest.h>

namespace {

// Put into output pointers before a call that must fail: only a callee that clears them leaves
// null behind.
constexpr uintptr_t kSentinel = 0xDEADBEEF;

// The index goes into lindex, which selects among several items of one format.
FORMATETC FormatOf(CLIPFORMAT format, LONG index, DWORD tymed = TYMED_HGLOBAL)
{
    return {format, nullptr, DVASPECT_CONTENT, index, tymed};
}

// Reads up to the terminator, so the block has to contain one. The text is copied before the
// unlock, and the memory stays the caller's to free.
std::u16string WideOf(HGLOBAL memory)
{
    auto* units = static_cast<const char16_t*>(::GlobalLock(memory));
    std::u16string text(units);
    ::GlobalUnlock(memory);
    return text;
}

// Two Unicode texts "a" and "b".
RefPtr<CQXVDataObject> MakeTwoTexts()
{
    EnsureOle();
    RefPtr<CLQBDDragData> data = MakeRef<CLQBDDragData>(0u);
    data->AddText("a", BDTextKind::Unicode);
    data->AddText("b", BDTextKind::Unicode);
    // The local reference to the drag data ends with this return, so the tests run on what the
    // object itself keeps.
    return MakeDataObject(data.Get(), nullptr);
}

TEST(CQXVDataObjectTest, TextsByIndex)
{
    RefPtr<CQXVDataObject> object = MakeTwoTexts();
    FORMATETC second = FormatOf(CF_UNICODETEXT, 1);
    EXPECT_EQ(object->QueryGetData(&second), S_OK);
    STGMEDIUM medium{};
    ASSERT_EQ(object->GetData(&second, &medium), S_OK);
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    EXPECT_EQ(WideOf(medium.hGlobal), u"b");
    ::ReleaseStgMedium(&medium);

    // Index 2 is one past the last text. The query and the read must refuse it with the same code.
    FORMATETC third = FormatOf(CF_UNICODETEXT, 2);
    EXPECT_EQ(object->QueryGetData(&third), DV_E_FORMATETC);
    EXPECT_EQ(object->GetData(&third, &medium), DV_E_FORMATETC);
}

TEST(CQXVDataObjectTest, QueriesAndArguments)
{
    RefPtr<CQXVDataObject> object = MakeTwoTexts();
    FORMATETC first = FormatOf(CF_UNICODETEXT, 0);
    // Each variant changes one field of a format the object does offer, so the expected error can
    // come from that field alone.
    FORMATETC thumbnail = first;
    thumbnail.dwAspect = DVASPECT_THUMBNAIL;
    FORMATETC stream = FormatOf(CF_UNICODETEXT, 0, TYMED_ISTREAM);
    STGMEDIUM medium{};
    struct Case
    {
        const char* name;
        HRESULT result;
        HRESULT expected;
    };
    // The calls run here, in order, while the table is filled; the loop below only compares their
    // results.
    const Case cases[] = {
        {"query null", object->QueryGetData(nullptr), E_INVALIDARG},
        {"query other aspect", object->QueryGetData(&thumbnail), DV_E_DVASPECT},
        {"query other medium", object->QueryGetData(&stream), DV_E_FORMATETC},
        {"get null format", object->GetData(nullptr, &medium), E_INVALIDARG},
        {"get null medium", object->GetData(&first, nullptr), E_INVALIDARG},
        {"get here", object->GetDataHere(&first, &medium), E_NOTIMPL},
        {"set null", object->SetData(nullptr, &medium, TRUE), E_INVALIDARG},
        {"enumerate null", object->EnumFormatEtc(DATADIR_GET, nullptr), E_INVALIDARG},
        {"advise", object->DAdvise(&first, 0, nullptr, nullptr), OLE_E_ADVISENOTSUPPORTED},
        {"unadvise", object->DUnadvise(1), OLE_E_ADVISENOTSUPPORTED},
        {"enumerate advises", object->EnumDAdvise(nullptr), OLE_E_ADVISENOTSUPPORTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
    // Even without an implementation the method has to null the output's ptd, as a caller might
    // otherwise take the leftover value for a device to free.
    FORMATETC canonical = first;
    canonical.ptd = reinterpret_cast<DVTARGETDEVICE*>(kSentinel);
    EXPECT_EQ(object->GetCanonicalFormatEtc(&first, &canonical), E_NOTIMPL);
    EXPECT_EQ(canonical.ptd, nullptr);
}

TEST(CQXVDataObjectTest, QueryInterface)
{
    RefPtr<CQXVDataObject> object = MakeTwoTexts();
    ExpectInterfaces(object.Get(), static_cast<IDataObject*>(object.Get()),
                     {{"unknown", &IID_IUnknown, S_OK},
                      {"data object", &IID_IDataObject, S_OK},
                      {"drop source", &IID_IDropSource, E_NOINTERFACE}},
                     true);
}

TEST(CQXVDataObjectTest, EnumeratesItsFormatsForGettingOnly)
{
    RefPtr<CQXVDataObject> object = MakeTwoTexts();
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(object->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    std::vector<std::pair<CLIPFORMAT, LONG>> listed;
    FORMATETC format;
    // A null count is allowed because one format is asked for at a time. The loop ends on S_FALSE,
    // after the last format.
    while (formats->Next(1, &format, nullptr) == S_OK)
        listed.emplace_back(format.cfFormat, format.lindex);
    formats->Release();
    EXPECT_EQ(listed, (std::vector<std::pair<CLIPFORMAT, LONG>>{{CF_UNICODETEXT, 0}, {CF_UNICODETEXT, 1}}));

    // Formats can be listed for reading only. The output pointer must be cleared as well, so that
    // nobody calls through the leftover value.
    formats = reinterpret_cast<IEnumFORMATETC*>(kSentinel);
    EXPECT_EQ(object->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
}

// Every drag entering a window enumerates the formats once: the enumerator must go with its
// last release, and walk as the interface says.
TEST(CQXVDataObjectTest, TheFormatEnumeratorGoesWithItsLastReleaseAndWalksAsTheInterfaceSays)
{
    RefPtr<CQXVDataObject> object = MakeTwoTexts();
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(object->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    EXPECT_EQ(formats->AddRef(), 2u);
    EXPECT_EQ(formats->Release(), 1u) << "handed out with one reference, the caller's";

    FORMATETC got[3] = {};
    // Neither Next call that gets this pointer can rightly leave a 9, so an unwritten count would
    // show.
    ULONG fetched = 9;
    // Asking for more than is left still delivers the rest: two formats arrive, and S_FALSE only
    // says that the count fell short.
    EXPECT_EQ(formats->Next(3, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(got[1].lindex, 1);
    // The walk already stands at the end here, yet the bad argument has to win over S_FALSE.
    EXPECT_EQ(formats->Next(2, got, nullptr), E_INVALIDARG) << "a null count is for one format only";
    EXPECT_EQ(formats->Reset(), S_OK);
    // Both enumerators now stand at position 1: the clone yields index 1 and is then at its end.
    EXPECT_EQ(formats->Skip(1), S_OK);
    IEnumFORMATETC* clone = nullptr;
    ASSERT_EQ(formats->Clone(&clone), S_OK);
    EXPECT_EQ(clone->Next(1, got, nullptr), S_OK);
    EXPECT_EQ(got[0].lindex, 1) << "the clone walks on from where the original stood";
    EXPECT_EQ(clone->Next(1, got, nullptr), S_FALSE);
    // One format is left, so skipping five falls short but still moves to the end, as the empty
    // Next after it shows.
    EXPECT_EQ(formats->Skip(5), S_FALSE);
    EXPECT_EQ(formats->Next(1, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    // The clone counts its own references. Its last release leaves the original alive for the
    // release that follows.
    EXPECT_EQ(clone->Release(), 0u);
    EXPECT_EQ(formats->Release(), 0u);
}

// Each GetData hands out a copy of its own: freeing one leaves the other and the item.
TEST(CQXVDataObjectTest, GetDataCopiesAreIndependent)
{
    RefPtr<CQXVDataObject> object = MakeTwoTexts();
    FORMATETC first = FormatOf(CF_UNICODETEXT, 0);
    STGMEDIUM one{};
    STGMEDIUM two{};
    ASSERT_EQ(object->GetData(&first, &one), S_OK);
    ASSERT_EQ(object->GetData(&first, &two), S_OK);
    // Different handles are the first sign of separate copies. Reading the second after the first
    // is freed proves it, and a third read shows that the object's own item outlived a release
    // too.
    EXPECT_NE(one.hGlobal, two.hGlobal);
    ::ReleaseStgMedium(&one);
    EXPECT_EQ(WideOf(two.hGlobal), u"a");
    ::ReleaseStgMedium(&two);
    STGMEDIUM three{};
    ASSERT_EQ(object->GetData(&first, &three), S_OK);
    EXPECT_EQ(WideOf(three.hGlobal), u"a");
    ::ReleaseStgMedium(&three);
}

TEST(CQXVDataObjectTest, SetDataCopiesWithoutReleaseFlagAndChecksMediumKind)
{
    EnsureOle();
    RefPtr<CQXVDataObject> object = RefPtr<CQXVDataObject>::Adopt(new CQXVDataObject);
    const char16_t text[] = u"kept";
    FORMATETC format = FormatOf(CF_UNICODETEXT, 0);
    STGMEDIUM given{};
    given.tymed = TYMED_HGLOBAL;
    // sizeof includes the terminator, 5 units or 10 bytes for "kept", and WideOf depends on it
    // when the text is read back.
    given.hGlobal = GlobalOf(text, sizeof text);
    // FALSE leaves the memory with the caller, so the object must copy it at once. Had it kept the
    // handle, the read below would use memory already freed.
    ASSERT_EQ(object->SetData(&format, &given, FALSE), S_OK);
    ::ReleaseStgMedium(&given); // the caller's own stays the caller's

    STGMEDIUM read{};
    ASSERT_EQ(object->GetData(&format, &read), S_OK);
    EXPECT_EQ(WideOf(read.hGlobal), u"kept");
    ::ReleaseStgMedium(&read);

    // The format announces a stream while the medium carries global memory. The mismatch must be
    // refused even though TRUE offers to hand the medium over.
    FORMATETC stream = FormatOf(CF_UNICODETEXT, 1, TYMED_ISTREAM);
    STGMEDIUM memory{};
    memory.tymed = TYMED_HGLOBAL;
    EXPECT_EQ(object->SetData(&stream, &memory, TRUE), E_FAIL);
}

} // namespace
