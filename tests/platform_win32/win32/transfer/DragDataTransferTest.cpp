/*
 * Sends drag data out through an OLE data object, reads it back and checks what arrives. Outgoing
 * content is gathered in m_data and wrapped by MakeDataObject; DataObjectToDragData does the
 * reading, and m_cluster supplies the serializer that custom objects need in both directions. Data
 * from other programs is played by ForeignDataObject, whose given and count fields show how many
 * media were handed out and whether their references came back. The metafile tests share
 * g_metafilesRead and set it to zero before reading.
 */
#include "platform_win32/win32/transfer/DragDataTransfer.h"

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "BD/IBDDragData.h"
#include "GP/IGPVector.h"
#include "common/object/MakeRef.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "platform_win32/support/TextListSerializer.h"
#include "platform_win32/win32/transfer/CQXVDataObject.h"
#include "platform_win32/win32/transfer/DragFormatRegistry.h"
#include "platform_win32/win32/transfer/TransferDoubles.h"
#include "resource/images/CLQImageData.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/support/DibBytes.h"

#include <gtest/gtest.h>

namespace {

using Bytes8 = std::vector<uint8_t>;

// The position starts null and each GetText call moves it on, so the calls must run in sequence on
// the same variable, as many times as GetTextCount says.
std::vector<std::string> TextsOf(IBDDragData* data, BDTextKind kind)
{
    std::vector<std::string> texts;
    BDPosition position = nullptr;
    for (int i = 0; i < data->GetTextCount(kind); ++i)
        texts.emplace_back(data->GetText(kind, &position));
    return texts;
}

// Walks the files with a running position in the same way as TextsOf; the paths are copied, so the
// result outlives the data.
std::vector<std::string> FilesOf(IBDDragData* data)
{
    std::vector<std::string> files;
    BDPosition position = nullptr;
    for (int i = 0; i < data->GetFileCount(); ++i)
        files.emplace_back(data->GetFile(&position));
    return files;
}

// The global-memory bytes of the object's item.
Bytes8 ItemBytes(IDataObject* object, CLIPFORMAT format, LONG index)
{
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, index, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // A failed request gives an empty vector, so callers assert on the size before they read any
    // bytes.
    if (FAILED(object->GetData(&wanted, &medium)))
        return {};
    // Copied before ReleaseStgMedium, which may free the block. The length comes from GlobalSize,
    // which can exceed what was asked for at allocation, so callers compare sizes with ASSERT_GE.
    Bytes8 bytes = BytesOf(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return bytes;
}

class DragDataTransferTest : public ::testing::Test
{
protected:
    DragDataTransferTest()
    {
        EnsureOle();
        m_cluster->Add(MakeRef<TextListSerializer>().Get());
    }

    // The data object is let go on return, so the drag data handed back has to stand on its own.
    RefPtr<IBDDragData> RoundTrip(IBDDragData* data)
    {
        RefPtr<CQXVDataObject> object = MakeDataObject(data, m_cluster.Get());
        return DataObjectToDragData(object.Get(), m_cluster.Get());
    }

    RefPtr<CLQBDDragData> m_data = MakeRef<CLQBDDragData>(0u);
    RefPtr<CLQSerialCluster> m_cluster = MakeRef<CLQSerialCluster>();
};

TEST_F(DragDataTransferTest, BitmapWithAlphaTravelsAsTopDownDib)
{
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(3, 2, 0u);
    image->SetPixel(0, 0, 255, 0, 0, 128);
    image->SetPixel(1, 2, 0, 0, 255, 255);
    image->SetHasAlpha(true);
    m_data->AddBitmap(image.Get());
    RefPtr<CQXVDataObject> object = MakeDataObject(m_data.Get(), nullptr);

    Bytes8 dib = ItemBytes(object.Get(), CF_DIB, 0);
    // Three pixels of 4 bytes make a row of 12, and two rows make 24 bytes after the header.
    ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER) + 24);
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    // A negative height in a DIB header means that the first row stored is the top one.
    EXPECT_EQ(header.biHeight, -2);
    EXPECT_EQ(header.biBitCount, 32);
    EXPECT_EQ(header.biSizeImage, 24u);
    EXPECT_EQ(header.biClrImportant, 1u);

    RefPtr<IBDDragData> back = DataObjectToDragData(object.Get(), nullptr);
    ASSERT_EQ(back->GetBitmapCount(), 1);
    BDPosition position = nullptr;
    auto* read = static_cast<IGPBitmap*>(back->GetBitmap(&position));
    EXPECT_TRUE(read->HasAlpha());
    ASSERT_EQ(read->GetWidth(), 3);
    ASSERT_EQ(read->GetHeight(), 2);
    // Compares all 24 bytes, so the alpha values must survive along with the colours.
    EXPECT_EQ(std::memcmp(read->GetPixels(), image->GetPixels(), 24), 0);
}

TEST_F(DragDataTransferTest, TextsRoundTrip)
{
    m_data->AddText("\xe4\xb8\xad\xe6\x96\x87 text", BDTextKind::Multibyte); // in code page 936
    m_data->AddText("h\xc3\xa9llo", BDTextKind::Unicode);
    RefPtr<IBDDragData> back = RoundTrip(m_data.Get());
    // Each kind comes back with exactly its own text; a copy converted to the other kind would
    // make one of these lists too long.
    EXPECT_EQ(TextsOf(back.Get(), BDTextKind::Multibyte),
              (std::vector<std::string>{"\xe4\xb8\xad\xe6\x96\x87 text"}));
    EXPECT_EQ(TextsOf(back.Get(), BDTextKind::Unicode), (std::vector<std::string>{"h\xc3\xa9llo"}));
}

TEST_F(DragDataTransferTest, FilesTravelAsOneDropList)
{
    std::vector<std::string> paths = {"C:\\a.txt", "C:\\docs\\b \xe4\xb8\xad.txt", "D:\\c"};
    for (const std::string& path : paths)
        m_data->AddFile(path.c_str());
    RefPtr<CQXVDataObject> object = MakeDataObject(m_data.Get(), nullptr);
    FORMATETC drop{CF_HDROP, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    ASSERT_EQ(object->GetData(&drop, &medium), S_OK);
    // Index 0xFFFFFFFF asks DragQueryFileW for the number of files instead of a name, so 3 shows
    // that one block carries all the paths.
    EXPECT_EQ(::DragQueryFileW(static_cast<HDROP>(medium.hGlobal), 0xFFFFFFFF, nullptr, 0), 3u);
    ::ReleaseStgMedium(&medium);

    // The temporary drag data lives until the end of this full expression, long enough for FilesOf
    // to copy the paths out of it.
    EXPECT_EQ(FilesOf(DataObjectToDragData(object.Get(), nullptr).Get()), paths);
}

TEST_F(DragDataTransferTest, CustomObjectTravelsUnderItsFormatName)
{
    RefPtr<CLQValueList> rows = TextListSerializer::MakeList({"one", "two"});
    m_data->AddCustom("rows", rows.Get());
    RefPtr<CQXVDataObject> object = MakeDataObject(m_data.Get(), m_cluster.Get());
    // Registered clipboard formats lie between 0xC000 and 0xFFFF, so the cast to the 16-bit
    // CLIPFORMAT loses nothing.
    Bytes8 block = ItemBytes(object.Get(), static_cast<CLIPFORMAT>(RegisterDragClipboardFormat()), 0);
    ASSERT_GE(block.size(), 12u);
    // The block opens with the length of the name as four bytes, lowest first, and then the name
    // without a terminator: 4, 0, 0, 0, then "rows". At least four more bytes must follow.
    EXPECT_EQ(Bytes8(block.begin(), block.begin() + 8), (Bytes8{4, 0, 0, 0, 'r', 'o', 'w', 's'}));

    RefPtr<IBDDragData> back = DataObjectToDragData(object.Get(), m_cluster.Get());
    ASSERT_EQ(back->GetCustomCount("rows"), 1);
    BDPosition position = nullptr;
    EXPECT_EQ(TextListSerializer::TextsOf(back->GetCustom("rows", &position)),
              (std::vector<std::string>{"one", "two"}));
}

// Counts the Windows metafiles read; answers no picture.
int g_metafilesRead = 0;
RefPtr<IGPVector> CountMetafile(const uint8_t*, size_t)
{
    ++g_metafilesRead;
    // An empty reference adds no vector to the data, so the tests count the calls and can expect
    // GetVectorCount() to be 0.
    return {};
}

TEST_F(DragDataTransferTest, SameMetafilePictureIsReadOnce)
{
    HDC recorder = ::CreateMetaFileW(nullptr);
    ::Rectangle(recorder, 0, 0, 10, 10);
    METAFILEPICT picture{MM_ANISOTROPIC, 100, 100, ::CloseMetaFile(recorder)};
    // Both entries are served by the first one's block, as a program handing out its own
    // medium twice would.
    ForeignDataObject foreign;
    foreign.entries.push_back({CF_METAFILEPICT, TYMED_MFPICT, GlobalOf(&picture, sizeof picture)});
    // The null handle is not handed out: GetData stops at the first entry that matches format and
    // medium type, so a second request gets the first block again.
    foreign.entries.push_back({CF_METAFILEPICT, TYMED_MFPICT, nullptr});

    g_metafilesRead = 0;
    // The same counter serves as both readers, so the total covers Windows and enhanced metafiles
    // alike.
    QXVMetafileReaders readers{CountMetafile, CountMetafile};
    RefPtr<IBDDragData> data = DataObjectToDragData(&foreign, nullptr, readers);
    EXPECT_EQ(g_metafilesRead, 1);
    // Two media given but one picture read: the repeat is fetched and released, yet not passed to
    // the reader again.
    EXPECT_EQ(foreign.given, 2);
    EXPECT_EQ(foreign.count, 1); // every medium given was released
    EXPECT_EQ(data->GetVectorCount(), 0);
}

TEST_F(DragDataTransferTest, BitmapHandlesAndEnhancedMetafilesAreRead)
{
    const uint32_t pixels[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    HDC recorder = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ::Rectangle(recorder, 0, 0, 10, 10);
    ForeignDataObject foreign;
    // The entry takes over the bitmap, as the next one does the metafile. The object's destructor
    // frees each according to its tymed, so the test must not delete them itself.
    foreign.entries.push_back({CF_BITMAP, TYMED_GDI, ::CreateBitmap(2, 2, 1, 32, pixels)});
    foreign.entries.push_back({CF_ENHMETAFILE, TYMED_ENHMF, ::CloseEnhMetaFile(recorder)});

    g_metafilesRead = 0;
    QXVMetafileReaders readers{CountMetafile, CountMetafile};
    RefPtr<IBDDragData> data = DataObjectToDragData(&foreign, nullptr, readers);
    ASSERT_EQ(data->GetBitmapCount(), 1);
    BDPosition position = nullptr;
    auto* image = static_cast<IGPBitmap*>(data->GetBitmap(&position));
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetHeight(), 2);
    // The bitmap does not go through a metafile reader, so the enhanced metafile accounts for the
    // single call.
    EXPECT_EQ(g_metafilesRead, 1);
    EXPECT_EQ(foreign.count, 1);
}

// A summary of what a drop gave: counts of texts, Unicode texts, bitmaps, files and custom
// formats, and the Unicode texts and files themselves.
struct DropSummary
{
    int texts;
    int unicodeTexts;
    int bitmaps;
    int customFormats;
    std::vector<std::string> unicode;
    std::vector<std::string> files;
    bool operator==(const DropSummary&) const = default;
};

// The braces fill DropSummary by position, so a change to the field order must be made here and in
// the expected rows too. {0, 1, 0, 0, {"abc"}, {}} means one Unicode text, "abc", and nothing
// else.
DropSummary Summarise(IBDDragData* data)
{
    return {data->GetTextCount(BDTextKind::Multibyte),
            data->GetTextCount(BDTextKind::Unicode),
            data->GetBitmapCount(),
            data->GetCustomFormatCount(),
            TextsOf(data, BDTextKind::Unicode),
            FilesOf(data)};
}

// Lowest byte first whatever the host's order: 1000 is 0x3E8 and becomes E8 03 00 00.
Bytes8 Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

Bytes8 Join(std::initializer_list<Bytes8> parts)
{
    Bytes8 joined;
    for (const Bytes8& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Media from another program that lie about their contents: each is read within its
// memory or skipped, and every medium handed out is released once.
TEST_F(DragDataTransferTest, HostileMediaAreReadWithinTheirSize)
{
    auto custom = static_cast<CLIPFORMAT>(RegisterDragClipboardFormat());
    // The five fields of a DROPFILES header: the list starts at offset 20, right behind the
    // header, the point and its flag are zero, and the final 1 marks the names as wide characters.
    Bytes8 dropHeader = Join({Le32(20), Le32(0), Le32(0), Le32(0), Le32(1)});
    // The header promises 100 by 100 pixels of 4 bytes, 40000 in all, but only 10 bytes follow it.
    Bytes8 lyingDib = DibHeaderBytes(DibHeader(100, 100, 32));
    lyingDib.resize(lyingDib.size() + 10);
    struct Entry
    {
        CLIPFORMAT format;
        Bytes8 bytes;
        // With fails set, GetData refuses the entry; with nullHandle set, it succeeds but hands
        // out no memory. The reader must go on to the next format in both cases.
        bool fails = false;
        bool nullHandle = false;
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
        DropSummary expected;
    };
    // Custom blocks and bitmaps whose sizes run past the medium are dropped whole: a payload said
    // to be 1000 bytes has 3. Text and file lists are instead cut at the end of the block, so
    // "abc" and the last name "bc" are kept without their terminators.
    const Case cases[] = {
        {"custom lengths past the medium",
         {{custom, Join({Le32(4), {'r', 'o', 'w', 's'}, Le32(1000), {1, 2, 3}})}},
         {0, 0, 0, 0, {}, {}}},
        {"custom name past the medium", {{custom, Join({Le32(0x7FFFFFFF), Le32(0)})}}, {0, 0, 0, 0, {}, {}}},
        {"dib header lies", {{CF_DIB, lyingDib}}, {0, 0, 0, 0, {}, {}}},
        {"drop list without terminator",
         {{CF_HDROP, Join({dropHeader, {'a', 0, 0, 0, 'b', 0, 'c', 0}})}},
         {0, 0, 0, 0, {}, {"a", "bc"}}},
        {"unterminated text", {{CF_UNICODETEXT, {'a', 0, 'b', 0, 'c', 0}}}, {0, 1, 0, 0, {"abc"}, {}}},
        {"null handle", {{CF_UNICODETEXT, {}, false, true}, {CF_TEXT, {'x', 0}}}, {1, 0, 0, 0, {}, {}}},
        {"a failing format skipped",
         {{CF_UNICODETEXT, {'a', 0, 0, 0}, true}, {CF_TEXT, {'x', 0}}},
         {1, 0, 0, 0, {}, {}}},
        {"unknown format ignored",
         {{0xC123, {1, 2, 3}}, {CF_UNICODETEXT, {'k', 0, 0, 0}}},
         {0, 1, 0, 0, {"k"}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForeignDataObject foreign;
        for (const Entry& entry : c.entries) {
            foreign.AddGlobal(entry.format, entry.bytes.data(), entry.bytes.size(), entry.fails);
            // AddGlobal allocates a block even for no bytes, so it is freed here before the handle
            // is cleared. The object's destructor then skips the null handle.
            if (entry.nullHandle) {
                ::GlobalFree(foreign.entries.back().handle);
                foreign.entries.back().handle = nullptr;
            }
        }
        RefPtr<IBDDragData> data = DataObjectToDragData(&foreign, m_cluster.Get());
        EXPECT_EQ(Summarise(data.Get()), c.expected);
        // GetData takes a reference for a null handle as well, so that medium must also be
        // released for the count to return to 1.
        EXPECT_EQ(foreign.count, 1);
    }
}

TEST_F(DragDataTransferTest, NoEnumeratorGivesEmptyData)
{
    ForeignDataObject foreign;
    // The literal holds one character and its terminator, two UTF-16 units or 4 bytes. The entry
    // itself is readable, so the empty result comes from the failing enumerator.
    foreign.AddGlobal(CF_UNICODETEXT, u"a", 4);
    foreign.enumFails = true;
    RefPtr<IBDDragData> data = DataObjectToDragData(&foreign, m_cluster.Get());
    EXPECT_TRUE(data->IsEmpty());
    EXPECT_EQ(data->GetKind(), 0);
    // Without an enumerator no format is tried by guesswork: GetData hands out nothing.
    EXPECT_EQ(foreign.given, 0);
    // A null data object gives empty drag data rather than a null reference, so the result can be
    // used without a check.
    EXPECT_TRUE(DataObjectToDragData(nullptr, nullptr)->IsEmpty());
}

} // namespace
