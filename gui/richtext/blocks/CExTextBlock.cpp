/*
 * Reserves room for a block mark while its text is measured, then places and draws the mark's seat
 * over the rows it covers. Measure hands the mark and the pen position to the pass's block state.
 * After the rows' rectangles are collected, PlaceOver turns them into one area through TakeArea
 * and keeps it in m_area. Draw reads m_area during the block replay, so a seat drawn before
 * PlaceOver has run lands at the previous area. The end mark follows the same path and can place a
 * second object.
 */
#include "gui/richtext/blocks/CExTextBlock.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "GP/IGPTextObjectPlacer.h"
#include "GP/IGPWidgetPlaceAgent.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/states/CExBlockState.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Converts to the IQXVObject base first, as a base's address can differ from the seat pointer;
// SetRect and Notify must be given the same value.
uintptr_t IdentifierOf(IGPWidgetSeatImpl* seat)
{
    return reinterpret_cast<uintptr_t>(static_cast<IQXVObject*>(seat));
}

constexpr uint8_t kClosingShift = 2;
constexpr uint8_t kClosingBits = 0x0c;

// Subtracts in 64 bits and clamps, so extreme widths cannot wrap. A negative second argument adds:
// 100 and -8 give 108.
int32_t NarrowedWidth(int32_t available, int32_t taken)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{available} - taken, INT32_MIN, INT32_MAX));
}

} // namespace

CExTextBlock::CExTextBlock(IGPWidgetSeatImpl* seat, uint8_t placement) : m_seat(seat), m_placement(placement)
{
    if (m_seat != nullptr)
        m_seat->AddRef();
}

// m_face is left out on purpose: its initializer ties it to the new block, while a copied face
// would still act on the source.
CExTextBlock::CExTextBlock(const CExTextBlock& other)
    : CExTextElement(other), m_seat(other.m_seat), m_placement(other.m_placement), m_options(other.m_options),
      m_width(other.m_width), m_gap(other.m_gap), m_value(other.m_value), m_rects(other.m_rects),
      m_area(other.m_area)
{
    std::copy(std::begin(other.m_margins), std::end(other.m_margins), std::begin(m_margins));
    if (m_seat != nullptr)
        m_seat->AddRef();
}

CExTextBlock::~CExTextBlock()
{
    if (m_seat != nullptr)
        m_seat->Release();
}

IQXVObject* CExTextBlock::GetSeatObject()
{
    return m_seat;
}

IQXVObject* CExTextBlock::Clone(uint32_t)
{
    return new (std::nothrow) CExTextBlock(*this);
}

void CExTextBlock::SetFixedRight(bool fixed)
{
    m_options = fixed ? (m_options | kFixedRight) : (m_options & ~kFixedRight);
}

CExTextBlock::Closing CExTextBlock::GetClosing() const
{
    // Options 0x0b masked with 0x0c leave 0x08, which shifts down to 2, Shown.
    return static_cast<Closing>((m_options & kClosingBits) >> kClosingShift);
}

void CExTextBlock::SetClosing(Closing closing)
{
    // The old bits are cleared first, or going from Shown (2) to Hidden (1) would read back as 3.
    m_options = static_cast<uint8_t>((m_options & ~kClosingBits) |
                                     ((static_cast<uint8_t>(closing) << kClosingShift) & kClosingBits));
}

void CExTextBlock::SetMargins(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom)
{
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
}

// The width counts even without takesRoom: Measure still narrows the rows by it, and only GetWidth
// answers 0.
void CExTextBlock::SetBlockWidth(uint8_t width, bool takesRoom)
{
    m_width = width;
    m_options = takesRoom ? (m_options | kTakesRoom) : (m_options & ~kTakesRoom);
}

void CExTextBlock::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    // The flag lets the block be entered once per element; a second entry would narrow the rows
    // twice. With width 40 and gap 5, 300 available becomes 255.
    if (pass->m_elementMeasured == 0) {
        pass->m_elementMeasured = 1;
        CExBlockState* blocks = pass->GetBlockState();
        // The rows beside the open block give up its width and gap.
        if (blocks != nullptr && blocks->EnterBlock(this, pass->m_penX, pass->m_penY))
            pass->m_availableWidth = NarrowedWidth(pass->m_availableWidth, int32_t{m_width} + m_gap);
    }
    pass->Report(GetWidth(), 0, 0, 0, 0);
}

void CExTextBlock::Draw(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass != nullptr && pass->m_replayingBlocks != 0)
        DrawSeat(surface, pass);
}

void CExTextBlock::DrawSeat(IGPSurface* surface, CEtDrawInfo* pass)
{
    if (m_seat == nullptr || pass->m_seatDrawer == nullptr || m_placement == 0)
        return;
    const auto at = [](int32_t origin, int32_t offset) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{origin} + offset, INT32_MIN, INT32_MAX));
    };
    const CGPPoint margins(pass->m_margins[0], pass->m_margins[1]);
    static_cast<IGPWidgetPlaceAgent*>(pass->m_seatDrawer)
        ->DrawAt(surface, m_seat, at(pass->m_textOrigin.x, m_area.left), at(pass->m_textOrigin.y, m_area.top),
                 &margins);
}

CGPRect CExTextBlock::TakeArea(int32_t gutterWidth)
{
    CGPRect area;
    if (!m_rects.empty()) {
        // For rows (50,0,200,20) and (0,20,80,40) the span is (50,0,80,40), while the union is
        // (0,0,200,40).
        if (m_placement == 2 && m_rects.size() > 1) {
            area = CGPRect(m_rects.front().left, m_rects.front().top, m_rects.back().right,
                           m_rects.back().bottom);
        } else {
            area = m_rects.front();
            for (const CGPRect& rect : m_rects)
                area.UnionNoCheck(rect);
        }
    }
    // Without this, the next layout's rows would be added to the old ones.
    if (m_placement != 3)
        m_rects.clear();
    // A span can end left of its start, such as 150 to 80, so its edges are put in order before
    // the margins apply.
    area.Normalize();
    area.left = NarrowedWidth(area.left, -gutterWidth);
    // Margins of 5 on an area from 10 to 14 give left 15 and right 9; the clamp then raises right
    // to 15.
    area.DeflateSides(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
    // Margins wider than the area leave it empty, never inverted: a seat gets no negative size.
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    return area;
}

CGPRect CExTextBlock::PlaceOver(IGPTextObjectPlacer* placer, int32_t gutterWidth, int32_t)
{
    const CGPRect area = TakeArea(gutterWidth);
    // Kept even when nothing is placed.
    m_area = area;
    if (m_seat != nullptr && placer != nullptr && m_placement != 0) {
        // Notify carries only the identifier, so the rectangle has to be set before it.
        placer->SetRect(IdentifierOf(m_seat), &area);
        placer->Notify(IdentifierOf(m_seat));
    }
    return area;
}

// Placement 0 keeps the end's seat unplaced and undrawn until SetPlacement is called.
CExTextUnblock::CExTextUnblock(IGPWidgetSeatImpl* seat, IQXVObject* object)
    : CExTextBlock(seat, 0), m_object(object)
{
}

CExTextUnblock::CExTextUnblock(const CExTextUnblock& other) : CExTextBlock(other), m_object(other.m_object) {}

IQXVObject* CExTextUnblock::Clone(uint32_t)
{
    return new (std::nothrow) CExTextUnblock(*this);
}

void CExTextUnblock::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    if (pass->m_elementMeasured == 0) {
        pass->m_elementMeasured = 1;
        // Unlike the opening mark, the end leaves m_availableWidth alone here.
        if (CExBlockState* blocks = pass->GetBlockState(); blocks != nullptr)
            blocks->EnterEnd(this, pass->m_penX, pass->m_penY);
    }
    pass->Report(GetWidth(), 0, 0, 0, 0);
}

void CExTextUnblock::Draw(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass != nullptr && pass->m_replayingBlocks != 0)
        DrawSeat(surface, pass);
}

CGPRect CExTextUnblock::PlaceOver(IGPTextObjectPlacer* placer, int32_t gutterWidth, int32_t totalHeight)
{
    const CGPRect area = CExTextBlock::PlaceOver(placer, gutterWidth, totalHeight);
    // Depends on neither the seat nor the placement: an end with placement 0 still puts its object
    // at the area's bottom-left.
    if (m_object.Get() != nullptr && placer != nullptr)
        placer->Place(m_object.Get(), area.left, area.bottom, totalHeight);
    return area;
}
