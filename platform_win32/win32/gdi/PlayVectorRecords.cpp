#include "platform_win32/win32/gdi/PlayVectorRecords.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/GPVectorItem.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPSurface.h"
#include "GP/IGPVector.h"
#include "platform_win32/win32/gdi/GdiHandleTable.h"
#include "platform_win32/win32/gdi/GdiObjectLedger.h"
#include "resource/images/DibToImage.h"

// note [vector records]
// Each item is an operation code and its values, read in list order; a record with fewer
// values than its code reads is skipped, and so is any code without an operation (24
// included). The records come from resource files and drops, so they are untrusted:
// - the replay runs between a SaveDC and a RestoreDC of its own, then deletes every handle
//   of the table, so that map mode, layout, origins, extents, selected objects and
//   colours are as they were before it; a record's RestoreDC reaches only states saved
//   by the records of this replay: n < 0 restores the state at (stack size + n) and keeps
//   the stack, 0 restores the top and pops it, n > 0 restores n when the replay saved it;
//   anything else is skipped;
// - a brush (code 19: hatch, colour, style, index) and the brush part of an extended pen
//   (code 20) are made only of the solid, hollow and hatched styles, whose third field is
//   no handle or address;
// - a poly-polygon whose vertex counts exceed its points or hold a count below 2, a text
//   whose character count exceeds its characters, an extended pen whose style count
//   exceeds its entries or 16, and a bitmap record whose DIB fails the DIB checks are
//   skipped; a font's face name is copied with a bound and terminated.
// Figures' x and y values are moved by (dx, dy); window and viewport origins and extents
// are not. Text is drawn at (x / 100 + dx, y / 100 + dy), its rectangle moved alike.

namespace {

constexpr int kMaxStyleEntries = 16;
constexpr size_t kFontFlagBytes = 8;
constexpr size_t kFaceBytes = 32;

int Moved(int value, int offset)
{
    int64_t sum = static_cast<int64_t>(value) + offset;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The list's values in order, borrowed; none for a null list.
void Collect(IBDValueList* list, std::vector<IBDValue*>& out)
{
    out.clear();
    BDPosition position = nullptr;
    for (int i = list != nullptr ? list->GetCount() : 0; i > 0; --i)
        out.push_back(list->GetNext(&position));
}

// Styles whose third field is a hatch style or nothing.
bool IsPlainBrushStyle(UINT style)
{
    return style == BS_SOLID || style == BS_NULL || style == BS_HATCHED;
}

class VectorPlayer
{
public:
    VectorPlayer(GdiHandleTable& table, HDC dc, int dx, int dy, IGPSurface* surface)
        : m_table(table), m_dc(dc), m_dx(dx), m_dy(dy), m_surface(surface)
    {
    }

    void Play(IBDValueList* values, uint16_t code);

    using Operation = void (VectorPlayer::*)();
    struct Record
    {
        uint16_t code;
        int arguments; // the fewest values the operation reads
        Operation play;
    };

private:
    static const Record kRecords[];

    int Int(size_t i) const { return m_args[i] != nullptr ? m_args[i]->GetInt() : 0; }
    int X(size_t i) const { return Moved(Int(i), m_dx); }
    int Y(size_t i) const { return Moved(Int(i), m_dy); }
    const uint8_t* Bytes(size_t i, size_t* length) const;
    // The points of values first to first + 2 x count, moved.
    std::vector<POINT> Points(size_t first, size_t count) const;
    void Keep(int index, HGDIOBJ made) { m_table.Add(index, CountMade(made)); }

    void SaveState();
    void RestoreState();
    void BackgroundMode() { ::SetBkMode(m_dc, Int(0)); }
    void MapMode() { ::SetMapMode(m_dc, Int(0)); }
    void FillMode() { ::SetPolyFillMode(m_dc, Int(0)); }
    void StretchMode() { ::SetStretchBltMode(m_dc, Int(0)); }
    void TextAlign() { ::SetTextAlign(m_dc, static_cast<UINT>(Int(0))); }
    void BackgroundColor() { ::SetBkColor(m_dc, static_cast<COLORREF>(Int(0))); }
    void TextColor() { ::SetTextColor(m_dc, static_cast<COLORREF>(Int(0))); }
    void Select();
    void Delete() { m_table.Remove(Int(0), m_dc); }
    void WindowOrigin() { ::SetWindowOrgEx(m_dc, Int(0), Int(1), nullptr); }
    void WindowExtent() { ::SetWindowExtEx(m_dc, Int(0), Int(1), nullptr); }
    void ViewportOrigin() { ::SetViewportOrgEx(m_dc, Int(0), Int(1), nullptr); }
    void ViewportExtent() { ::SetViewportExtEx(m_dc, Int(0), Int(1), nullptr); }
    void Layout() { ::SetLayout(m_dc, static_cast<DWORD>(Int(0))); }
    void CreatePen();
    void CreateFont();
    void CreateBrush();
    void CreateExtendedPen();
    void MoveTo() { ::MoveToEx(m_dc, X(0), Y(1), nullptr); }
    void Polygon();
    void PolyPolygon();
    void PolyBezierTo();
    void BeginPath() { ::BeginPath(m_dc); }
    void EndPath() { ::EndPath(m_dc); }
    void CloseFigure() { ::CloseFigure(m_dc); }
    void FillPath() { ::FillPath(m_dc); }
    // The clip rectangle of a Windows metafile: taken and ignored.
    void ClipRect() {}
    void TextOut();
    void StretchDib();
    void DrawBitmap();

    GdiHandleTable& m_table;
    HDC m_dc;
    int m_dx;
    int m_dy;
    IGPSurface* m_surface;         // borrowed; may be null
    std::vector<int> m_saved;      // what the records' SaveDC answered, in order
    std::vector<IBDValue*> m_args; // the record's values, borrowed from its list
};

// Indexed by code; codes without an operation hold a null one.
constexpr VectorPlayer::Record VectorPlayer::kRecords[] = {
    {0, 0, nullptr},
    {1, 0, &VectorPlayer::SaveState},
    {2, 1, &VectorPlayer::RestoreState},
    {3, 1, &VectorPlayer::BackgroundMode},
    {4, 1, &VectorPlayer::MapMode},
    {5, 1, &VectorPlayer::FillMode},
    {6, 1, &VectorPlayer::StretchMode},
    {7, 1, &VectorPlayer::TextAlign},
    {8, 1, &VectorPlayer::BackgroundColor},
    {9, 1, &VectorPlayer::TextColor},
    {10, 1, &VectorPlayer::Select},
    {11, 1, &VectorPlayer::Delete},
    {12, 2, &VectorPlayer::WindowOrigin},
    {13, 2, &VectorPlayer::WindowExtent},
    {14, 2, &VectorPlayer::ViewportOrigin},
    {15, 2, &VectorPlayer::ViewportExtent},
    {16, 1, &VectorPlayer::Layout},
    {17, 5, &VectorPlayer::CreatePen},
    {18, 7, &VectorPlayer::CreateFont},
    {19, 4, &VectorPlayer::CreateBrush},
    {20, 11, &VectorPlayer::CreateExtendedPen},
    {21, 2, &VectorPlayer::MoveTo},
    {22, 2, &VectorPlayer::Polygon},
    {23, 2, &VectorPlayer::PolyPolygon},
    {24, 0, nullptr},
    {25, 2, &VectorPlayer::PolyBezierTo},
    {26, 0, &VectorPlayer::BeginPath},
    {27, 0, &VectorPlayer::EndPath},
    {28, 0, &VectorPlayer::CloseFigure},
    {29, 0, &VectorPlayer::FillPath},
    {30, 4, &VectorPlayer::ClipRect},
    {31, 9, &VectorPlayer::TextOut},
    {32, 10, &VectorPlayer::StretchDib},
    {33, 3, &VectorPlayer::DrawBitmap},
};

constexpr bool IsIndexedByCode(const VectorPlayer::Record* records, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (records[i].code != i)
            return false;
    }
    return true;
}

void VectorPlayer::Play(IBDValueList* values, uint16_t code)
{
    static_assert(IsIndexedByCode(kRecords, std::size(kRecords)),
                  "a record's code is its place in the table");
    if (code >= std::size(kRecords) || kRecords[code].play == nullptr)
        return;
    Collect(values, m_args);
    if (static_cast<int>(m_args.size()) < kRecords[code].arguments)
        return;
    (this->*kRecords[code].play)();
}

const uint8_t* VectorPlayer::Bytes(size_t i, size_t* length) const
{
    int count = 0;
    const uint8_t* bytes = m_args[i] != nullptr ? m_args[i]->GetBinary(&count) : nullptr;
    *length = bytes != nullptr && count > 0 ? static_cast<size_t>(count) : 0;
    return *length > 0 ? bytes : nullptr;
}

std::vector<POINT> VectorPlayer::Points(size_t first, size_t count) const
{
    std::vector<POINT> points(count);
    for (size_t i = 0; i < count; ++i)
        points[i] = POINT{X(first + 2 * i), Y(first + 2 * i + 1)};
    return points;
}

void VectorPlayer::SaveState()
{
    int saved = ::SaveDC(m_dc);
    if (saved > 0)
        m_saved.push_back(saved);
}

void VectorPlayer::RestoreState()
{
    int n = Int(0);
    auto size = static_cast<int64_t>(m_saved.size());
    if (n < 0 && size + n >= 0) {
        ::RestoreDC(m_dc, m_saved[static_cast<size_t>(size + n)]);
    } else if (n == 0 && size > 0) {
        ::RestoreDC(m_dc, m_saved.back());
        m_saved.pop_back();
    } else if (n > 0 && std::find(m_saved.begin(), m_saved.end(), n) != m_saved.end()) {
        ::RestoreDC(m_dc, n);
    }
}

void VectorPlayer::Select()
{
    if (HGDIOBJ handle = m_table.Find(Int(0)))
        ::SelectObject(m_dc, handle);
}

// colour, width y, width x, style, index
void VectorPlayer::CreatePen()
{
    LOGPEN pen{static_cast<UINT>(Int(3)), POINT{Int(2), Int(1)}, static_cast<COLORREF>(Int(0))};
    Keep(Int(4), ::CreatePenIndirect(&pen));
}

// weight, orientation, escapement, width, height, flag and face bytes, index
void VectorPlayer::CreateFont()
{
    size_t length = 0;
    const uint8_t* block = Bytes(5, &length);
    if (length < kFontFlagBytes)
        return;
    LOGFONTW font{};
    font.lfHeight = Int(4);
    font.lfWidth = Int(3);
    font.lfEscapement = Int(2);
    font.lfOrientation = Int(1);
    font.lfWeight = Int(0);
    font.lfItalic = block[0];
    font.lfUnderline = block[1];
    font.lfStrikeOut = block[2];
    font.lfCharSet = block[3];
    font.lfOutPrecision = block[4];
    font.lfClipPrecision = block[5];
    font.lfQuality = block[6];
    font.lfPitchAndFamily = block[7];
    char face[kFaceBytes + 1] = {};
    std::memcpy(face, block + kFontFlagBytes, std::min(length - kFontFlagBytes, kFaceBytes));
    ::MultiByteToWideChar(CP_ACP, 0, face, -1, font.lfFaceName, LF_FACESIZE);
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
    Keep(Int(6), ::CreateFontIndirectW(&font));
}

// hatch, colour, style, index
void VectorPlayer::CreateBrush()
{
    LOGBRUSH brush{static_cast<UINT>(Int(2)), static_cast<COLORREF>(Int(1)), static_cast<ULONG_PTR>(Int(0))};
    if (IsPlainBrushStyle(brush.lbStyle))
        Keep(Int(3), ::CreateBrushIndirect(&brush));
}

// n - 11 style entries (the first read fills the last place), style count, brush hatch,
// brush colour, brush style, width, pen style, four values ignored, index
void VectorPlayer::CreateExtendedPen()
{
    size_t entries = m_args.size() - 11;
    int count = Int(entries);
    if (count < 0 || count > kMaxStyleEntries || static_cast<size_t>(count) > entries)
        return;
    DWORD style[kMaxStyleEntries] = {};
    for (size_t i = 0; i < entries; ++i) {
        size_t place = entries - 1 - i;
        if (place < static_cast<size_t>(count))
            style[place] = static_cast<DWORD>(Int(i));
    }
    LOGBRUSH brush{static_cast<UINT>(Int(entries + 3)), static_cast<COLORREF>(Int(entries + 2)),
                   static_cast<ULONG_PTR>(Int(entries + 1))};
    if (!IsPlainBrushStyle(brush.lbStyle))
        return;
    Keep(Int(entries + 10),
         ::ExtCreatePen(static_cast<DWORD>(Int(entries + 5)), static_cast<DWORD>(Int(entries + 4)), &brush,
                        static_cast<DWORD>(count), count > 0 ? style : nullptr));
}

void VectorPlayer::Polygon()
{
    std::vector<POINT> points = Points(0, m_args.size() / 2);
    ::Polygon(m_dc, points.data(), static_cast<int>(points.size()));
}

// A nested list of x, y values, then one vertex count per polygon.
void VectorPlayer::PolyPolygon()
{
    IQXVObject* object = m_args[0] != nullptr ? m_args[0]->GetObject() : nullptr;
    auto* list = dynamic_cast<IBDValueList*>(object);
    if (list == nullptr)
        return;
    std::vector<IBDValue*> outer = std::move(m_args);
    Collect(list, m_args);
    std::vector<POINT> points = Points(0, m_args.size() / 2);
    std::vector<INT> counts;
    size_t total = 0;
    for (size_t i = 1; i < outer.size(); ++i) {
        int count = outer[i] != nullptr ? outer[i]->GetInt() : 0;
        if (count < 2 || static_cast<size_t>(count) > points.size() - total)
            return;
        total += static_cast<size_t>(count);
        counts.push_back(count);
    }
    ::PolyPolygon(m_dc, points.data(), counts.data(), static_cast<int>(counts.size()));
}

void VectorPlayer::PolyBezierTo()
{
    std::vector<POINT> points = Points(0, m_args.size() / 2);
    ::PolyBezierTo(m_dc, points.data(), static_cast<DWORD>(points.size()));
}

// clip bottom, right, top, left, options, character count, x x 100, y x 100, characters
void VectorPlayer::TextOut()
{
    int count = Int(5);
    size_t length = 0;
    const uint8_t* characters = Bytes(8, &length);
    if (count < 1 || static_cast<size_t>(count) > length / sizeof(wchar_t))
        return;
    std::unique_ptr<wchar_t[]> text(new (std::nothrow) wchar_t[static_cast<size_t>(count)]);
    if (text == nullptr)
        return;
    std::memcpy(text.get(), characters, static_cast<size_t>(count) * sizeof(wchar_t));
    RECT clip{X(3), Y(2), X(1), Y(0)};
    // No spacing array is passed, so the option that asks for one is dropped.
    auto options = static_cast<UINT>(Int(4)) & ~static_cast<UINT>(ETO_PDY);
    ::ExtTextOutW(m_dc, Moved(Int(6) / 100, m_dx), Moved(Int(7) / 100, m_dy), options, &clip, text.get(),
                  static_cast<UINT>(count), nullptr);
}

// x, y, destination width and height, source x, y, width and height, raster operation
// (ignored), packed DIB
void VectorPlayer::StretchDib()
{
    size_t length = 0;
    const uint8_t* dib = Bytes(9, &length);
    GPDibLayout layout{};
    if (!CheckPackedDib(dib, length, layout))
        return;
    // GDI reads as many run-length bytes as the header claims.
    uint32_t compression = layout.header.compression;
    if ((compression == kDibRle8 || compression == kDibRle4) &&
        (layout.header.imageSize == 0 || layout.header.imageSize > length - layout.headerBytes))
        return;
    ::StretchDIBits(m_dc, X(0), Y(1), Int(2), Int(3), Int(4), Int(5), Int(6), Int(7),
                    dib + layout.headerBytes, reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS,
                    SRCCOPY);
}

void VectorPlayer::DrawBitmap()
{
    IQXVObject* object = m_args[2] != nullptr ? m_args[2]->GetObject() : nullptr;
    auto* bitmap = dynamic_cast<IGPBitmap*>(object);
    if (bitmap != nullptr && m_surface != nullptr)
        m_surface->DrawBitmap1(bitmap, X(0), Y(1), false);
}

} // namespace

// See note [vector records].
void PlayVectorRecords(GdiHandleTable& table, HDC dc, IGPVector* picture, int dx, int dy, IGPSurface* surface)
{
    GPVectorItem* anchor = picture != nullptr ? picture->GetFirstItem() : nullptr;
    if (dc == nullptr || anchor == nullptr)
        return;
    int outer = ::SaveDC(dc);
    if (outer <= 0)
        return;
    VectorPlayer player(table, dc, dx, dy, surface);
    for (GPVectorItem* item = anchor->next; item != nullptr && item != anchor; item = item->next)
        player.Play(item->values, item->kind);
    ::RestoreDC(dc, outer);
    table.Clear();
}
