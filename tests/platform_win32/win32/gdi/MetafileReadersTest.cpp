/*
 * Records drawing calls with GDI into enhanced and Windows metafiles, turns the bytes into
 * IGPVector drawings and checks the items that come out. The Make functions return plain bytes;
 * these go both to GDI's enumerators, whose callbacks collect records, and to the reader, whose
 * ring of items is flattened to kinds and integers. Expected items are derived from GDI's records,
 * so both lists must keep the same order. The later tests replay drawings through the back end of
 * a memory surface and compare pixels or GDI object counts.
 */
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/GPVectorItem.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/gdi/GdiBitmaps.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/vector/CLQVectorGraphWMF.h"

#include <gtest/gtest.h>

// Metafiles made by GDI itself, read by the vector readers and compared record by record
// with GDI's own reading of the same bytes (EnumEnhMetaFile, EnumMetaFile); then the
// drawings replayed on a memory surface through the player, as the clipboard and drops
// hand them over.

namespace {

// Flat form of one item, so that EXPECT_EQ can compare it. A poly-polygon of seven points and
// counts 3 and 4 becomes 16 values with nested 14, so nested tells where the points end and the
// counts begin.
struct ReadItem
{
    // Kind 0 is what the expectations use for a record that has no kind of its own.
    uint16_t kind;
    std::vector<int> values; // ints in list order; other values count as 0
    int nested = 0;          // the size of a nested list
};

// Flattens a value list depth first, so a nested list's integers land where the list stood. A null
// list gives no integers.
std::vector<int> IntsOf(IBDValueList* list, int* nested)
{
    std::vector<int> ints;
    // A null position starts the walk at the head; each GetNext moves it on, and the count decides
    // when to stop.
    BDPosition position = nullptr;
    for (int i = list != nullptr ? list->GetCount() : 0; i > 0; --i) {
        IBDValue* value = list->GetNext(&position);
        if (value->GetType() == kValueObject) {
            auto* inner = dynamic_cast<IBDValueList*>(value->GetObject());
            // Only the outermost call passes nested, so the size reported is that of a list
            // directly inside the item, never of one deeper down.
            if (inner != nullptr && nested != nullptr) {
                *nested = inner->GetCount();
                std::vector<int> points = IntsOf(inner, nullptr);
                ints.insert(ints.end(), points.begin(), points.end());
            }
            continue;
        }
        // A binary block keeps its place as a 0, so the integers after it do not shift.
        ints.push_back(value->GetType() == kValueBinary ? 0 : value->GetInt());
    }
    return ints;
}

// Walks the ring from the item after the anchor until it meets the anchor again. The anchor itself
// is no record, and a ring holding only the anchor gives an empty result.
std::vector<ReadItem> ReadItems(IGPVector* drawing)
{
    std::vector<ReadItem> items;
    GPVectorItem* anchor = drawing->GetFirstItem();
    for (GPVectorItem* item = anchor->next; item != anchor; item = item->next) {
        ReadItem read{item->kind, {}, 0};
        read.values = IntsOf(item->values, &read.nested);
        items.push_back(read);
    }
    return items;
}

// The enhanced metafile GDI makes of the calls the reader turns into items.
std::vector<uint8_t> MakeGdiEmf()
{
    // With no file name the metafile lives in memory, and with no rectangle GDI works out the
    // frame from what is drawn. That frame is why the expected points need the header's rclFrame.
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(dc, 3, 4, nullptr);
    ::SetWindowExtEx(dc, 200, 100, nullptr);
    ::SetViewportOrgEx(dc, 5, 6, nullptr);
    ::SetViewportExtEx(dc, 400, 200, nullptr);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetPolyFillMode(dc, WINDING);
    // The objects are made, selected and deleted while the recording is open, so that the metafile
    // holds create, select and delete records for the readers to meet.
    HPEN pen = ::CreatePen(PS_DASH, 1, RGB(10, 20, 30));
    HGDIOBJ old = ::SelectObject(dc, pen);
    HBRUSH solid = ::CreateSolidBrush(RGB(200, 100, 50));
    HBRUSH hatched = ::CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
    ::SelectObject(dc, solid);
    ::SelectObject(dc, hatched);
    ::MoveToEx(dc, 10, 20, nullptr);
    // Three points make one cubic segment: two control points and an end point, starting from the
    // current point (10, 20).
    const POINT bezier[] = {{20, 30}, {40, 10}, {60, 30}};
    ::PolyBezierTo(dc, bezier, 3);
    // Seven vertices for two polygons: the first three form a triangle, the other four a
    // quadrilateral. The counts must add up to the number of points.
    const POINT polygons[] = {{0, 0}, {50, 0}, {50, 50}, {60, 60}, {90, 60}, {90, 90}, {60, 90}};
    const INT counts[] = {3, 4};
    ::PolyPolygon(dc, polygons, counts, 2);
    ::BeginPath(dc);
    ::MoveToEx(dc, 5, 5, nullptr);
    ::LineTo(dc, 50, 5);
    ::LineTo(dc, 50, 50);
    ::CloseFigure(dc);
    ::EndPath(dc);
    ::FillPath(dc);
    LOGBRUSH brush{BS_SOLID, RGB(0, 128, 0), 0};
    // Four entries, dash and gap in turn; the count passed to ExtCreatePen must match.
    const DWORD dashes[] = {4, 2, 1, 2};
    HPEN extended = ::ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &brush, 4, dashes);
    ::SelectObject(dc, extended);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::DeleteObject(solid);
    ::DeleteObject(hatched);
    ::DeleteObject(extended);
    // Closing ends the recording and uses up the device context; only the metafile handle is left
    // to delete.
    HENHMETAFILE metafile = ::CloseEnhMetaFile(dc);
    // The first call, with a null buffer, only returns the size in bytes; the second fills the
    // vector.
    std::vector<uint8_t> bytes(::GetEnhMetaFileBits(metafile, 0, nullptr));
    ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    ::DeleteEnhMetaFile(metafile);
    return bytes;
}

// A copy of one record, because the pointer GDI passes to the callback is not to be kept after the
// call.
struct EmfRecordSeen
{
    DWORD type;
    // Everything after the type and size fields, so index 0 is the record's first own field.
    std::vector<DWORD> parameters;
};

int CALLBACK CollectEmfRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    // The 8 bytes taken off nSize are the type and size fields themselves. A record of 16 bytes
    // therefore gives (16 - 8) / 4 = 2 parameters.
    auto* seen = reinterpret_cast<std::vector<EmfRecordSeen>*>(data);
    seen->push_back(
        {record->iType, std::vector<DWORD>(record->dParm, record->dParm + (record->nSize - 8) / 4)});
    // A nonzero result keeps the enumeration going; 0 would stop it after the first record.
    return 1;
}

// The point formula: device units to pixels less the frame's origin, in single precision.
int EmfPoint(int value, int frameOrigin)
{
    // The frame is in hundredths of a millimetre, hence a factor ten times smaller than the
    // point's. A value of 100 with a frame origin of 200 gives 37.795 - 7.559 = 30.236, cut to 30.
    // The cast cuts toward zero, and float constants are used so that borderline values fall on
    // the same side as in the reader.
    return static_cast<int>(static_cast<float>(value) * 0.37795275f -
                            static_cast<float>(frameOrigin) * 0.037795275f);
}

// What the reader must make of a record as GDI hands it over.
ReadItem ExpectedEmfItem(const EmfRecordSeen& record, const ENHMETAHEADER& header)
{
    const std::vector<DWORD>& p = record.parameters;
    auto parameter = [&](size_t i) { return static_cast<int>(p[i]); };
    // Many items hold the record's fields in reverse order. A pen record of index, style, width x,
    // width y, colour is expected as colour, width y, width x, style, index.
    auto lastFirst = [&] {
        std::vector<int> values;
        for (size_t i = p.size(); i > 0; --i)
            values.push_back(parameter(i - 1));
        return values;
    };
    // Reads a signed 16-bit coordinate at a byte offset into the parameters. The copy through
    // memcpy avoids reading DWORD storage through a pointer of another type.
    auto shortAt = [&](size_t byte) {
        int16_t value = 0;
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(p.data()) + byte, 2);
        return static_cast<int>(value);
    };
    int left = header.rclFrame.left;
    int top = header.rclFrame.top;
    switch (record.type) {
    case EMR_SETWINDOWEXTEX:
        return {13, {parameter(0), parameter(1)}};
    case EMR_SETWINDOWORGEX:
        return {12, {parameter(0), parameter(1)}};
    case EMR_SETVIEWPORTEXTEX:
        return {15, {parameter(0), parameter(1)}};
    case EMR_SETVIEWPORTORGEX:
        return {14, {parameter(0), parameter(1)}};
    case EMR_SETMAPMODE:
        return {4, lastFirst()};
    case EMR_SETBKMODE:
        return {3, lastFirst()};
    case EMR_SETPOLYFILLMODE:
        return {5, lastFirst()};
    case EMR_MOVETOEX:
        // Points are converted to pixels here, while window and viewport origins and extents above
        // keep their recorded numbers.
        return {21, {EmfPoint(parameter(0), left), EmfPoint(parameter(1), top)}};
    case EMR_SELECTOBJECT:
        return {10, lastFirst()};
    case EMR_CREATEPEN:
        return {17, lastFirst()};
    case EMR_CREATEBRUSHINDIRECT:
        return {19, lastFirst()};
    case EMR_DELETEOBJECT:
        return {11, lastFirst()};
    case EMR_BEGINPATH:
        return {26, {}};
    case EMR_ENDPATH:
        return {27, {}};
    case EMR_CLOSEFIGURE:
        return {28, {}};
    case EMR_FILLPATH:
        return {29, {}};
    case EMR_EXTCREATEPEN:
        return {20, lastFirst()};
    case EMR_POLYBEZIERTO16: {
        ReadItem item{25, {}};
        // Parameters 0 to 3 are the bounds and 4 is the point count, so the points start at byte
        // 20, with x and y in two bytes each: point 1 has its x at byte 24 and its y at byte 26.
        for (size_t i = 0; i < p[4]; ++i) {
            item.values.push_back(EmfPoint(shortAt(20 + 4 * i), left));
            item.values.push_back(EmfPoint(shortAt(22 + 4 * i), top));
        }
        return item;
    }
    case EMR_POLYPOLYGON16: {
        ReadItem item{23, {}};
        // The points follow the table of polygon counts, which starts at byte 24. With two
        // polygons that is 24 + 4 * 2 = 32.
        size_t points = 24 + 4 * p[4];
        for (size_t i = 0; i < p[5]; ++i) {
            item.values.push_back(EmfPoint(shortAt(points + 4 * i), left));
            item.values.push_back(EmfPoint(shortAt(points + 4 * i + 2), top));
        }
        // Taken before the counts are appended, so it covers coordinates only: 14 for the seven
        // points of MakeGdiEmf.
        item.nested = static_cast<int>(item.values.size());
        for (size_t i = 0; i < p[4]; ++i)
            item.values.push_back(parameter(6 + i));
        return item;
    }
    // A record with no case above is still expected to give an item, of kind 0 and without values,
    // which keeps the two lists the same length.
    default:
        return {0, {}};
    }
}

TEST(MetafileReadersTest, GdiEnhancedMetafileGivesAnItemPerRecord)
{
    // The bytes serve twice: GDI makes a metafile from them for the enumeration, and after that
    // handle is deleted the reader parses them by itself.
    std::vector<uint8_t> bytes = MakeGdiEmf();
    HENHMETAFILE metafile = ::SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);
    std::vector<EmfRecordSeen> records;
    ::EnumEnhMetaFile(nullptr, metafile, CollectEmfRecord, &records, nullptr);
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(metafile, sizeof header, &header);
    ::DeleteEnhMetaFile(metafile);
    // Needed before the subtraction below: size() is unsigned, so fewer than two records would
    // wrap to a huge number.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().type, static_cast<DWORD>(EMR_HEADER));
    EXPECT_EQ(records.back().type, static_cast<DWORD>(EMR_EOF));

    RefPtr<IGPVector> drawing = EmfBitsToVector(bytes.data(), bytes.size());
    ASSERT_TRUE(drawing);
    std::vector<ReadItem> items = ReadItems(drawing.Get());
    // The header and the end-of-file record give no item.
    ASSERT_EQ(items.size(), records.size() - 2);
    std::vector<DWORD> kindsMet;
    for (size_t i = 0; i < items.size(); ++i) {
        // One further on than the item, because record 0 is the header.
        const EmfRecordSeen& record = records[i + 1];
        SCOPED_TRACE(record.type);
        ReadItem expected = ExpectedEmfItem(record, header);
        EXPECT_EQ(items[i].kind, expected.kind);
        EXPECT_EQ(items[i].values, expected.values);
        EXPECT_EQ(items[i].nested, expected.nested);
        kindsMet.push_back(record.type);
    }
    // GDI wrote every record the drawing calls ask for, the 16-bit point forms among them.
    // (Wine records the extended pen as a plain pen: the extended pen record's item is
    // checked on built records by the native tests.)
    for (DWORD type :
         {EMR_SETMAPMODE, EMR_SETWINDOWORGEX, EMR_SETWINDOWEXTEX, EMR_SETVIEWPORTORGEX, EMR_SETVIEWPORTEXTEX,
          EMR_SETBKMODE, EMR_SETPOLYFILLMODE, EMR_CREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT,
          EMR_DELETEOBJECT, EMR_MOVETOEX, EMR_POLYBEZIERTO16, EMR_POLYPOLYGON16, EMR_BEGINPATH, EMR_ENDPATH,
          EMR_FILLPATH, EMR_CLOSEFIGURE}) {
        EXPECT_NE(std::find(kindsMet.begin(), kindsMet.end(), type), kindsMet.end()) << type;
    }
}

// The Windows metafile GDI makes of the calls the reader knows.
std::vector<uint8_t> MakeGdiWmf()
{
    // A null name records into memory.
    HDC dc = ::CreateMetaFileW(nullptr);
    ::SaveDC(dc);
    ::SetBkMode(dc, OPAQUE);
    ::SetMapMode(dc, MM_TEXT);
    ::SetBkColor(dc, RGB(1, 2, 3));
    ::SetTextColor(dc, RGB(200, 0, 0));
    // Both pens matter to the slot check in the next test: this one is deselected and deleted
    // while recording, so the one made after it can take over its slot.
    HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 255, 0));
    HFONT font = ::CreateFontW(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    ::SelectObject(dc, pen);
    ::SelectObject(dc, brush);
    ::SelectObject(dc, font);
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::DeleteObject(pen);
    HPEN second = ::CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    ::SelectObject(dc, second);
    // Each coordinate is a multiple of 15, so dividing by 15 leaves whole pixels: (150, 300)
    // becomes (10, 20), (1500, 300) becomes (100, 20) and (750, 1350) becomes (50, 90).
    const POINT triangle[] = {{150, 300}, {1500, 300}, {750, 1350}};
    ::Polygon(dc, triangle, 3);
    ::Polyline(dc, triangle, 3);
    ::TextOutW(dc, 30, 45, L"Hi", 2);
    HDC memory = ::CreateCompatibleDC(nullptr);
    // The bitmap's contents are left unset, since only the presence and kind of the stretch record
    // are checked.
    HBITMAP bitmap = ::CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    ::StretchBlt(dc, 0, 0, 8, 8, memory, 0, 0, 4, 4, SRCCOPY);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::RestoreDC(dc, -1);
    // Recording ends here, so the deletes of the second pen, the brush and the font below leave no
    // records.
    HMETAFILE metafile = ::CloseMetaFile(dc);
    ::DeleteObject(second);
    ::DeleteObject(brush);
    ::DeleteObject(font);
    std::vector<uint8_t> bytes(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    ::DeleteMetaFile(metafile);
    return bytes;
}

int CALLBACK CollectWmfFunction(HDC, HANDLETABLE*, METARECORD* record, int, LPARAM data)
{
    // The function number is enough for this test; the parameters are checked through the items'
    // values.
    reinterpret_cast<std::vector<WORD>*>(data)->push_back(record->rdFunction);
    return 1;
}

uint16_t WmfKind(WORD function)
{
    static const struct
    {
        WORD function;
        uint16_t kind;
    } kKinds[] = {{0x001E, 1},  {0x0127, 2},  {0x0102, 3},  {0x0103, 4},  {0x0106, 5},  {0x0107, 6},
                  {0x012E, 7},  {0x0149, 16}, {0x0201, 8},  {0x0209, 9},  {0x012D, 10}, {0x01F0, 11},
                  {0x020B, 12}, {0x020C, 13}, {0x020D, 14}, {0x020E, 15}, {0x02FA, 17}, {0x02FB, 18},
                  {0x02FC, 19}, {0x0324, 22}, {0x0325, 24}, {0x0416, 30}, {0x0A32, 31}, {0x0B41, 32}};
    for (const auto& entry : kKinds) {
        if (entry.function == function)
            return entry.kind;
    }
    // A function missing from the table is expected as an item of kind 0, not left out.
    return 0;
}

// The items a record becomes: one, but a polyline of two points or more becomes a save, a
// move to its first point, straight Bezier segments and a restore.
std::vector<uint16_t> WmfKinds(const std::vector<WORD>& functions)
{
    std::vector<uint16_t> kinds;
    for (WORD function : functions) {
        if (function == 0x0325) {
            // Handled before the table lookup because one record gives four items, so item indexes
            // run ahead of record indexes after a polyline.
            kinds.insert(kinds.end(), {1, 21, 25, 2});
            continue;
        }
        kinds.push_back(WmfKind(function));
    }
    return kinds;
}

// Reads one recording twice, with and without a placeable header. Both readings must give the same
// kinds, and only the first scales its coordinates.
TEST(MetafileReadersTest, GdiWindowsMetafileGivesItemsInRecordOrder)
{
    std::vector<uint8_t> bare = MakeGdiWmf();
    HMETAFILE metafile = ::SetMetaFileBitsEx(static_cast<UINT>(bare.size()), bare.data());
    ASSERT_NE(metafile, nullptr);
    std::vector<WORD> functions;
    // EnumMetaFile only hands this device context on to the callback, which plays nothing, so the
    // screen is not drawn on.
    HDC screen = ::GetDC(nullptr);
    ::EnumMetaFile(screen, metafile, CollectWmfFunction, reinterpret_cast<LPARAM>(&functions));
    ::ReleaseDC(nullptr, screen);
    ::DeleteMetaFile(metafile);
    ASSERT_FALSE(functions.empty());
    // The end record is dropped only if the enumeration delivered it, so the expectation holds
    // either way.
    if (functions.back() == 0)
        functions.pop_back(); // the end-of-file record is no item

    // A placeable header of 1440 units per inch in front, with its checksum.
    std::vector<uint16_t> words = {0xCDD7, 0x9AC6, 0, 0, 0, 1500, 1350, 1440, 0, 0};
    // The checksum is the exclusive or of the ten words before it, so it must be worked out last
    // and appended as the eleventh.
    uint16_t checksum = 0;
    for (uint16_t w : words)
        checksum ^= w;
    words.push_back(checksum);
    // Eleven 16-bit words take 22 bytes; the bare metafile follows directly after them.
    std::vector<uint8_t> file(words.size() * 2);
    std::memcpy(file.data(), words.data(), file.size());
    file.insert(file.end(), bare.begin(), bare.end());
    // With the placeable header, through the reader's probe: the same items, the polygon's
    // coordinates divided by 15 (1440 units per inch at 96 dots per inch).
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(file.data(), static_cast<int64_t>(file.size()), nullptr);
    RefPtr<CLQVectorGraphWMF> prototype = MakeRef<CLQVectorGraphWMF>();
    IPAParser* fresh = nullptr;
    // The probe is asked on a prototype and hands out the parser that does the reading. That
    // parser is a raw pointer, released below as soon as Parse has returned, so the drawing must
    // outlive it.
    ASSERT_TRUE(prototype->Probe(stream.Get(), &fresh));
    RefPtr<IGPVector> placed =
        RefPtr<IGPVector>::Adopt(static_cast<IGPVector*>(fresh->Parse(stream.Get(), 0, 0, 0)));
    fresh->Release();
    ASSERT_TRUE(placed);
    // The header's bounds of 1500 by 1350 divided by 15.
    EXPECT_EQ(*placed->GetBounds(), CGPRect(0, 0, 100, 90));
    const std::vector<uint16_t> kinds = WmfKinds(functions);
    std::vector<ReadItem> scaled = ReadItems(placed.Get());
    ASSERT_EQ(scaled.size(), kinds.size());
    for (const ReadItem& item : scaled) {
        if (item.kind == 22) {
            EXPECT_EQ(item.values, (std::vector<int>{10, 20, 100, 20, 50, 90}));
        }
        // MakeGdiWmf records no move of its own, so an item of this kind can only come from the
        // polyline.
        if (item.kind == 21) {
            EXPECT_EQ(item.values, (std::vector<int>{10, 20})) << "the polyline's first point";
        }
        if (item.kind == 25) {
            // Each segment puts its first control point on its start and its second on its end,
            // which makes the curve straight. From (10, 20) to (100, 20) that gives (10, 20),
            // (100, 20), (100, 20).
            EXPECT_EQ(item.values, (std::vector<int>{10, 20, 100, 20, 100, 20, 100, 20, 50, 90, 50, 90}))
                << "its two segments";
        }
    }

    // As a metafile picture holds it (no placeable header): GDI's records one by one.
    RefPtr<IGPVector> picture = WmfBitsToVector(bare.data(), bare.size());
    ASSERT_TRUE(picture);
    std::vector<ReadItem> items = ReadItems(picture.Get());
    ASSERT_EQ(items.size(), kinds.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].kind, kinds[i]) << i;
        EXPECT_EQ(scaled[i].kind, items[i].kind) << i;
    }
    EXPECT_NE(std::find(functions.begin(), functions.end(), WORD{0x0B41}), functions.end())
        << "StretchBlt of a bitmap is recorded as a stretched device-independent bitmap";

    // The pen deleted frees its slot, which the next pen takes; the polygon's points keep
    // their stored values on this path (no placeable header: units per inch 0).
    int freed = -1;
    int reused = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the first delete counts, which is that of the first pen.
        if (items[i].kind == 11 && freed < 0)
            freed = items[i].values.at(0);
        // The slot is the last value of a pen item. Pens met before the delete are passed over, as
        // they cannot have reused it.
        if (items[i].kind == 17 && freed >= 0)
            reused = items[i].values.back();
        if (items[i].kind == 22) {
            EXPECT_EQ(items[i].values, (std::vector<int>{150, 300, 1500, 300, 750, 1350}));
        }
    }
    EXPECT_EQ(reused, freed);
}

// Polylines in a wide pen, as GDI records them: GDI's own replay on the left, the reader's
// drawing through the player on the right, the same lines on both.
TEST(MetafileReadersTest, PolylinesReplayAsGdiDrawsThem)
{
    HDC recorder = ::CreateMetaFileW(nullptr);
    HPEN pen = ::CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    HGDIOBJ old = ::SelectObject(recorder, pen);
    const POINT zigzag[] = {{10, 10}, {60, 50}, {110, 10}, {160, 50}};
    ::Polyline(recorder, zigzag, 4);
    const POINT steps[] = {{10, 80}, {80, 80}, {80, 110}, {150, 110}};
    ::Polyline(recorder, steps, 4);
    ::SelectObject(recorder, old);
    HMETAFILE metafile = ::CloseMetaFile(recorder);
    ::DeleteObject(pen);
    ASSERT_NE(metafile, nullptr);
    std::vector<uint8_t> bytes(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());

    // Width of one half. The lines reach x 160, so GDI's drawing stays clear of the reader's half,
    // which starts at 180.
    constexpr int kHalf = 180;
    GdiMemorySurface surface(2 * kHalf, 120);
    surface.Fill(0xFFFFFFFF);
    ::PlayMetaFile(surface.GetDC(), metafile);
    ::DeleteMetaFile(metafile);
    {
        // Built from the copied bytes, as the metafile handle is already deleted.
        RefPtr<IGPVector> picture = WmfBitsToVector(bytes.data(), bytes.size());
        ASSERT_TRUE(picture);
        surface.BackEnd().DrawVector1(picture.Get(), kHalf, 0);
        ::GdiFlush();
    }
    EXPECT_TRUE(surface.SavePng("metafile_polylines"));

    // The top byte of a pixel is masked off. Pixels hold red in the high colour byte, the reverse
    // of the COLORREF the pen was made with.
    const auto red = [&](int x, int y) { return (surface.Pixel(x, y) & 0xFFFFFF) == 0xFF0000; };
    const struct
    {
        int x;
        int y;
        bool line;
    } probes[] = {
        {35, 30, true},   {85, 30, true},  {135, 30, true},  {45, 80, true},   {80, 95, true},
        {115, 110, true}, {60, 20, false}, {40, 100, false}, {170, 70, false},
    };
    // The true points lie in the middle of straight stretches: (35, 30) is halfway from (10, 10)
    // to (60, 50). The false ones lie well away from the lines, so rounding at the edges cannot
    // affect either.
    for (const auto& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.x << ", " << probe.y);
        EXPECT_EQ(red(probe.x, probe.y), probe.line) << "GDI's replay";
        EXPECT_EQ(red(kHalf + probe.x, probe.y), probe.line) << "the reader's";
    }
    // The player draws the segments as straight curves: GDI may round a pixel or two of the
    // joints differently, never a run of the lines.
    int gdiPixels = 0;
    int readerPixels = 0;
    int different = 0;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < kHalf; ++x) {
            gdiPixels += red(x, y) ? 1 : 0;
            readerPixels += red(kHalf + x, y) ? 1 : 0;
            different += red(x, y) != red(kHalf + x, y) ? 1 : 0;
        }
    }
    // Makes sure there is something to compare. The lines are about 362 pixels long in all, so a
    // pen 3 wide covers roughly 1000 pixels.
    EXPECT_GT(gdiPixels, 600);
    // One pixel in twenty may differ: at 1000 red pixels from GDI, up to 50.
    EXPECT_LE(different, gdiPixels / 20) << readerPixels << " pixels against GDI's " << gdiPixels;
}

TEST(MetafileReadersTest, DrawingsReplayOnAMemorySurfaceAndLeaveNoGdiObject)
{
    std::vector<uint8_t> emf = MakeGdiEmf();
    std::vector<uint8_t> wmf = MakeGdiWmf();
    GdiMemorySurface surface(200, 120);
    surface.Fill(0xFFFFFFFF);
    // Counted after the surface is made, so its own objects are in both counts and only the replay
    // can make a difference.
    DWORD before = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    {
        // The inner scope releases both drawings before the objects are counted again.
        RefPtr<IGPVector> enhanced = EmfBitsToVector(emf.data(), emf.size());
        RefPtr<IGPVector> picture = WmfBitsToVector(wmf.data(), wmf.size());
        ASSERT_TRUE(enhanced && picture);
        surface.BackEnd().DrawVector1(enhanced.Get(), 0, 0);
        surface.BackEnd().DrawVector1(picture.Get(), 100, 0);
        ::GdiFlush();
    }
    EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), before);
    EXPECT_FALSE(surface.BoundsNot(0xFFFFFF).IsEmpty()) << "the replay drew something";
    EXPECT_TRUE(surface.SavePng("metafile_replay"));
}

} // namespace
