// Times reading a GDI-made enhanced metafile of 10,000 records into a vector drawing (the
// platform's conversion of clipboard and dropped metafiles) against GDI's EnumEnhMetaFile
// walking the same records. A Windows program (Google Benchmark is built natively only):
// tools/bench runs it under Wine. The records are of irregular kinds and values; both cases
// run in turn several times and the medians are reported.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "GP/IGPVector.h"
#include "bench/platform_win32/win32/TimedPairs.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/gdi/GdiBitmaps.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kRuns = 9;

// Moves, Bezier pieces, polygons, modes and object selections in an irregular mix.
std::vector<uint8_t> MakeLargeEmf()
{
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    std::mt19937 random(31);
    std::uniform_int_distribution<int> place(0, 2000);
    std::uniform_int_distribution<int> kind(0, 5);
    HPEN pens[2] = {::CreatePen(PS_SOLID, 1, RGB(200, 0, 0)), ::CreatePen(PS_DASH, 1, RGB(0, 0, 200))};
    int written = 0;
    while (written < kRecords - 2) {
        switch (kind(random)) {
        case 0:
            ::MoveToEx(dc, place(random), place(random), nullptr);
            break;
        case 1: {
            POINT bezier[3] = {{place(random), place(random)},
                               {place(random), place(random)},
                               {place(random), place(random)}};
            ::PolyBezierTo(dc, bezier, 3);
            break;
        }
        case 2: {
            POINT points[5];
            for (POINT& p : points)
                p = {place(random), place(random)};
            INT counts[2] = {3, 2};
            ::PolyPolygon(dc, points, counts, 2);
            break;
        }
        case 3:
            ::SetBkMode(dc, written % 2 == 0 ? OPAQUE : TRANSPARENT);
            break;
        case 4:
            ::SelectObject(dc, pens[written % 2]);
            break;
        default:
            ::SetWindowOrgEx(dc, place(random), place(random), nullptr);
            break;
        }
        ++written;
    }
    HENHMETAFILE metafile = ::CloseEnhMetaFile(dc);
    ::DeleteObject(pens[0]);
    ::DeleteObject(pens[1]);
    std::vector<uint8_t> bytes(::GetEnhMetaFileBits(metafile, 0, nullptr));
    ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    ::DeleteEnhMetaFile(metafile);
    return bytes;
}

int CALLBACK CountRecordParameters(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    // Touch each record's parameters, as the reader reads them.
    DWORD sum = 0;
    for (DWORD i = 0; i < (record->nSize - 8) / 4; ++i)
        sum += record->dParm[i];
    *reinterpret_cast<DWORD*>(data) += sum + 1;
    return 1;
}

} // namespace

int main()
{
    std::vector<uint8_t> bytes = MakeLargeEmf();
    HENHMETAFILE walked = ::SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(walked, sizeof header, &header);
    std::printf("enhanced metafile of %lu records, %zu bytes\n", static_cast<unsigned long>(header.nRecords),
                bytes.size());
    volatile DWORD sink = 0;
    PairMedians medians = TimeInterleaved(
        kRuns,
        [&] {
            RefPtr<IGPVector> drawing = EmfBitsToVector(bytes.data(), bytes.size());
            sink = drawing ? 1 : 0;
        },
        [&] {
            DWORD total = 0;
            ::EnumEnhMetaFile(nullptr, walked, CountRecordParameters, &total, nullptr);
            sink = total;
        });
    ::DeleteEnhMetaFile(walked);
    ReportPair("10,000-record EMF read into a drawing", "EnumEnhMetaFile walking the records", medians);
    return 0;
}
