/*
 * Stores and reads colours, fills and borders for a grid's rows, columns, cells and styled ranges.
 * A setter finds or adds its target, has the colours entered in the shared table under the
 * target's address, and keeps the resulting indexes packed in the target's own word; a getter
 * unpacks the word and looks the indexes up with the same owner and slot. The fill word and the
 * fill kind belong together: the old kind is needed to release the old word, so the kind is
 * changed only after the release. Range setters write to a styled twin in the grid and can repeat
 * the style on existing cells.
 */
#include "gui/richtext/grid/CExTableColors.h"

#include <memory>
#include <new>

#include "GP/GPCellStyle.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/LQObjectRef.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRow.h"

namespace {

std::unique_ptr<CExTableColors>& SharedColorsHolder()
{
    // Built on first call, so no start-up order matters. The reference returned lets one caller
    // fill the holder and another empty it.
    static std::unique_ptr<CExTableColors> holder;
    return holder;
}

constexpr uint32_t kParamShift = 16;
// Five bits, so a parameter runs from 0 to 31 and a larger one loses its upper bits: 33 is stored
// as 1. Widening the mask would run into kGradient at bit 21.
constexpr uint32_t kParamMask = 0x1F;

uintptr_t Owner(const void* object)
{
    // The address itself is the key for table entries, so a colour must be read and released with
    // the same object that stored it.
    return reinterpret_cast<uintptr_t>(object);
}

// Every existing cell of the rectangle, visiting only the rows and cells that exist.
template <typename Visit> void ForEachExistingCell(CExTable& grid, const CGPRect& cells, Visit visit)
{
    CExTableRows& rows = *grid.GetRows();
    // The list is walked by reference, so the visitor must not add or remove rows or cells; the
    // visitors here change just style data.
    const CLQBinaryArray32& usedRows = rows.GetUsed();
    // The search result is ignored because the position serves either way: on the top row itself
    // or on the first used row after it. With used rows 2, 5 and 9 and a rectangle from 3 to 8,
    // the walk starts at 5 and ends on reaching 9. Both edges are inclusive.
    int32_t position = 0;
    (void)usedRows.FindSorted(&cells.top, &position);
    for (; position < usedRows.GetCount() && usedRows.GetAt(position) <= cells.bottom; ++position) {
        auto* row = static_cast<CExTableRow*>(rows.FindAxis(usedRows.GetAt(position)));
        if (row == nullptr)
            continue;
        const CLQBinaryArray32& usedCells = row->GetUsed();
        int32_t place = 0;
        (void)usedCells.FindSorted(&cells.left, &place);
        for (; place < usedCells.GetCount() && usedCells.GetAt(place) <= cells.right; ++place) {
            const int32_t column = usedCells.GetAt(place);
            // A cell can be listed in its row while its column is not addressable; such cells are
            // passed over.
            if (grid.GetColumns()->IsAddressable(column))
                visit(*static_cast<CExTableCell*>(row->Find(column)));
        }
    }
}

} // namespace

CExTableColors* GetSharedColorTable()
{
    std::unique_ptr<CExTableColors>& holder = SharedColorsHolder();
    // A failed allocation leaves the holder empty, so the next call tries again; the same test
    // rebuilds it after FreeSharedColorTable.
    if (holder == nullptr)
        holder.reset(new (std::nothrow) CExTableColors);
    return holder.get();
}

void FreeSharedColorTable()
{
    SharedColorsHolder().reset();
}

CExTableIndexedColor* CExTableColors::GetTable()
{
    return GetPainterColorTable();
}

void CExTableColors::ReleaseIndex(uint16_t index, uintptr_t owner, uint8_t slot)
{
    GetTable()->ReleaseIndex(index, owner, slot);
}

uint8_t CExTableColors::StoreColor(uint32_t color, uintptr_t owner, uint8_t slot)
{
    const auto value = static_cast<int32_t>(color);
    // The shared table has 256 indexes, so every index fits its byte.
    return static_cast<uint8_t>(GetTable()->GetIndex(&value, owner, slot));
}

bool CExTableColors::ReadFill(uintptr_t fill, uint8_t kind, CLQIndexedData32* table, uintptr_t owner,
                              CGPBrush* brush)
{
    // For kinds 1 and 2 the word is a pointer and for kind 0 packed bits, so the kind passed must
    // be the one stored with this word.
    if (brush == nullptr)
        return false;
    if (kind == 1) {
        brush->Assign(reinterpret_cast<const CGPBrush*>(fill));
        return true;
    }
    if (kind == 2) {
        brush->SetObject(reinterpret_cast<IQXVObject*>(fill));
        return true;
    }
    if (table == nullptr)
        return false;
    // Serves as the default for the lookups, so an index without a colour for this owner and slot
    // comes back as kNoColor.
    const auto none = static_cast<int32_t>(kNoColor);
    const auto first = static_cast<uint32_t>(table->GetValue(fill & 0xFF, &none, owner, kSlotFirst));
    const auto second = static_cast<uint32_t>(table->GetValue((fill >> 8) & 0xFF, &none, owner, kSlotSecond));
    const auto param = static_cast<uint32_t>((fill >> kParamShift) & kParamMask);
    if ((fill & kGradient) != 0) {
        brush->SetGradientColor(first);
        brush->SetColor2(second);
        brush->SetGradientParam(param);
    } else {
        brush->SetColor(first);
        brush->SetColor2(second);
        brush->SetParam(param);
    }
    // The first colour alone decides: a fill with just a second colour answers false, although the
    // brush has been changed by then.
    return first != kNoColor;
}

void CExTableColors::ReleaseFill(uintptr_t& fill, uint8_t kind, CLQIndexedData32* table, uintptr_t owner)
{
    if (kind == 1) {
        delete reinterpret_cast<CGPBrush*>(fill);
        fill = 0;
    } else if (kind == 2) {
        AssignObjectRef(reinterpret_cast<IQXVObject*>(fill), nullptr);
        fill = 0;
    } else if (table != nullptr) {
        // The bytes stay as they are, so the caller has to overwrite the released indexes. Each
        // index is released from the slot it was stored in.
        table->ReleaseIndex(fill & 0xFF, owner, kSlotFirst);
        table->ReleaseIndex((fill >> 8) & 0xFF, owner, kSlotSecond);
    }
}

void CExTableColors::StoreFill(uintptr_t& fill, uint8_t oldKind, int kind, const GPCellFillDesc& description,
                               uintptr_t owner)
{
    // The old content must go first, while oldKind still describes the word. The new kind is not
    // recorded here; each caller sets it straight afterwards.
    ReleaseFill(fill, oldKind, GetTable(), owner);
    if (kind == 1) {
        auto* copy = description.brush != nullptr ? new (std::nothrow) CGPBrush(*description.brush) : nullptr;
        fill = reinterpret_cast<uintptr_t>(copy);
    } else if (kind == 2) {
        // With null as the old reference this just takes a new one for the word, which ReleaseFill
        // later gives back.
        AssignObjectRef(nullptr, description.object);
        fill = reinterpret_cast<uintptr_t>(description.object);
    } else {
        // Indexes 5 and 9 with parameter 3 and gradient on give 0x230905: 5 in byte 0, 9 in byte
        // 1, 3 from bit 16 and the gradient at bit 21.
        fill = StoreColor(description.color, owner, kSlotFirst) |
               static_cast<uintptr_t>(StoreColor(description.color2, owner, kSlotSecond)) << 8 |
               static_cast<uintptr_t>(description.param & kParamMask) << kParamShift |
               (description.gradient != 0 ? kGradient : 0);
    }
}

uint32_t CExTableColors::PackBorder(const GPCellBorderDesc& border, uintptr_t owner)
{
    uint32_t word = StoreColor(border.color, owner, kSlotBorder);
    word |= static_cast<uint32_t>(border.style & 0x0F) << 8;
    word |= static_cast<uint32_t>(border.thickness & 0x03) << kBorderThicknessShift;
    word |= static_cast<uint32_t>(border.innerThickness & 0x03) << kBorderInnerShift;
    word |= static_cast<uint32_t>(border.widthLessOne & 0x03) << kBorderWidthShift;
    for (int line = 0; line < GPCellBorderDesc::kLineCount; ++line) {
        if (border.lines[line] != 0)
            word |= 1u << (18 + line);
    }
    return word;
}

uint32_t CExTableColors::ReadBorderColor(uint32_t border, uintptr_t owner)
{
    const auto none = static_cast<int32_t>(kNoColor);
    // Works only with the owner the word was packed under; a word copied from a range to a cell
    // would look up the wrong entry.
    return static_cast<uint32_t>(GetTable()->GetValue(border & 0xFF, &none, owner, kSlotBorder));
}

bool CExTableColors::GetCellFill(CExTable* grid, int32_t row, int32_t column, CGPBrush* brush)
{
    // Reading passes false here where the setters pass true, so asking for a fill does not add a
    // cell.
    CExTableCell* cell = grid != nullptr ? grid->GetCell(row, column, false) : nullptr;
    if (cell == nullptr)
        return false;
    return ReadFill(cell->Fill(), cell->GetFillKind(), GetTable(), Owner(cell), brush);
}

uint32_t CExTableColors::GetColumnColor(CExTable* grid, int32_t column)
{
    // FindAxis is used rather than GetColumn with true, so a column that has no object simply
    // reads as kNoColor.
    const CExTableAxis* axis = grid != nullptr ? grid->GetColumns()->FindAxis(column) : nullptr;
    if (axis == nullptr)
        return kNoColor;
    const auto none = static_cast<int32_t>(kNoColor);
    return static_cast<uint32_t>(GetTable()->GetValue(axis->GetColorIndex(), &none, Owner(axis), kSlotFirst));
}

uint32_t CExTableColors::GetRowColor(CExTable* grid, int32_t row)
{
    // Same path as for columns; the row object is the owner, and its colour sits in the first
    // slot.
    const CExTableAxis* axis = grid != nullptr ? grid->GetRows()->FindAxis(row) : nullptr;
    if (axis == nullptr)
        return kNoColor;
    const auto none = static_cast<int32_t>(kNoColor);
    return static_cast<uint32_t>(GetTable()->GetValue(axis->GetColorIndex(), &none, Owner(axis), kSlotFirst));
}

void CExTableColors::SetColumnColor(CExTable* grid, int32_t column, uint32_t color)
{
    // The column object must exist before the colour is stored, because its address is the owner
    // of the entry.
    if (CExTableAxis* axis = grid != nullptr ? grid->GetColumn(column, true) : nullptr)
        axis->SetColorIndex(StoreColor(color, Owner(axis), kSlotFirst));
}

void CExTableColors::SetRowColor(CExTable* grid, int32_t row, uint32_t color)
{
    // Storing kNoColor takes this same path, so it also asks for the row to be added.
    if (CExTableAxis* axis = grid != nullptr ? grid->GetRow(row, true) : nullptr)
        axis->SetColorIndex(StoreColor(color, Owner(axis), kSlotFirst));
}

void CExTableColors::SetCellColor(CExTable* grid, int32_t row, int32_t column, uint32_t color)
{
    CExTableCell* cell = grid != nullptr ? grid->GetCell(row, column, true) : nullptr;
    if (cell == nullptr)
        return;
    // Release comes before the kind is reset, or a brush or object pointer would be taken for
    // colour indexes and never freed.
    ReleaseFill(cell->Fill(), cell->GetFillKind(), GetTable(), Owner(cell));
    cell->SetFillKind(0);
    // Just byte 0 is replaced: 0x230905 with new index 12 becomes 0x23090C. After a brush or
    // object the word is already 0, so no pointer bits remain.
    cell->Fill() =
        (cell->Fill() & ~static_cast<uintptr_t>(0xFF)) | StoreColor(color, Owner(cell), kSlotFirst);
}

void CExTableColors::SetCellBorder(CExTable* grid, int32_t row, int32_t column,
                                   const GPCellBorderDesc* border)
{
    // The border is tested before the lookup, so a null description does not add a cell.
    CExTableCell* cell = grid != nullptr && border != nullptr ? grid->GetCell(row, column, true) : nullptr;
    if (cell == nullptr)
        return;
    cell->SetFlags(cell->GetFlags() | CExTableCell::kOwnBorder);
    cell->SetBorder(PackBorder(*border, Owner(cell)));
}

void CExTableColors::SetCellFill(CExTable* grid, int32_t row, int32_t column, int kind,
                                 const GPCellFillDesc* fill)
{
    // An unknown kind is refused before anything is released or added; StoreFill would otherwise
    // treat it as kind 0.
    if (fill == nullptr || kind < 0 || kind > 2)
        return;
    if (CExTableCell* cell = grid != nullptr ? grid->GetCell(row, column, true) : nullptr) {
        // The kind is read for the release before the next line replaces it.
        StoreFill(cell->Fill(), cell->GetFillKind(), kind, *fill, Owner(cell));
        cell->SetFillKind(static_cast<uint8_t>(kind));
        cell->SetFlags(cell->GetFlags() | CExTableCell::kFillSet);
    }
}

CExTableRange* CExTableColors::StyledTwin(CExTable* grid, const CExTableRange* range)
{
    CExTableRangesNormal* styled = grid->GetStyledRanges();
    // Styles live on the grid's own equal range, not on the range passed in, so the caller's list
    // stays unchanged and repeated calls reach the same twin.
    CExTableRange* twin = styled->FindEqual(range);
    return twin != nullptr ? twin : styled->AddCopy(range, false);
}

bool CExTableColors::GetRangeFill(CExTable* grid, const CExTableRanges* ranges, CGPBrush* brush)
{
    if (grid == nullptr || ranges == nullptr)
        return false;
    for (const CExTableRange* range = ranges->First(); range != nullptr; range = ranges->Next(range)) {
        // The first twin found settles the answer, even if its fill has no colour; later ranges
        // are not tried.
        if (CExTableRange* twin = grid->GetStyledRanges()->FindEqual(range))
            return ReadFill(twin->Fill(), twin->GetFillKind(), GetTable(), Owner(twin), brush);
    }
    return false;
}

void CExTableColors::SetRangeColor(CExTable* grid, const CExTableRanges* ranges, uint32_t color)
{
    if (grid == nullptr || ranges == nullptr)
        return;
    for (const CExTableRange* range = ranges->First(); range != nullptr; range = ranges->Next(range)) {
        CExTableRange* twin = StyledTwin(grid, range);
        // A twin that could not be added skips just this range; the rest of the list is still
        // styled.
        if (twin == nullptr)
            continue;
        // As in SetCellColor, the old fill is released under its old kind first. Cells inside the
        // range are not touched.
        ReleaseFill(twin->Fill(), twin->GetFillKind(), GetTable(), Owner(twin));
        twin->SetFillKind(0);
        twin->Fill() =
            (twin->Fill() & ~static_cast<uintptr_t>(0xFF)) | StoreColor(color, Owner(twin), kSlotFirst);
    }
}

// A copied border gives each cell the range's word with the colour stored under the cell
// itself, so the cell reads it back as its own.
void CExTableColors::SetRangeBorder(CExTable* grid, const CExTableRanges* ranges,
                                    const GPCellBorderDesc* border, bool copy)
{
    if (grid == nullptr || ranges == nullptr || border == nullptr)
        return;
    for (const CExTableRange* range = ranges->First(); range != nullptr; range = ranges->Next(range)) {
        CExTableRange* twin = StyledTwin(grid, range);
        if (twin == nullptr)
            continue;
        // The flag follows the latest call, so a call without copy clears it, while borders copied
        // to cells earlier stay there.
        twin->SetStyleFlag(CExTableRange::kBorderCopied, copy);
        twin->SetBorder(PackBorder(*border, Owner(twin)));
        if (!copy)
            continue;
        // The border is packed again for each cell because the owner differs. Cells added to the
        // range later are not covered by this pass.
        ForEachExistingCell(*grid, twin->GetCells(), [&](CExTableCell& cell) {
            cell.SetFlags(cell.GetFlags() | CExTableCell::kOwnBorder);
            cell.SetBorder(PackBorder(*border, Owner(&cell)));
        });
    }
}

void CExTableColors::SetRangeFill(CExTable* grid, const CExTableRanges* ranges, int kind,
                                  const GPCellFillDesc* fill, bool copy)
{
    if (grid == nullptr || ranges == nullptr || fill == nullptr || kind < 0 || kind > 2)
        return;
    for (const CExTableRange* range = ranges->First(); range != nullptr; range = ranges->Next(range)) {
        CExTableRange* twin = StyledTwin(grid, range);
        if (twin == nullptr)
            continue;
        twin->SetStyleFlag(CExTableRange::kFillCopied, copy);
        // The twin gets its own brush copy or object reference, and so does each cell below, so
        // each can release its fill independently.
        StoreFill(twin->Fill(), twin->GetFillKind(), kind, *fill, Owner(twin));
        twin->SetFillKind(static_cast<uint8_t>(kind));
        if (!copy)
            continue;
        ForEachExistingCell(*grid, twin->GetCells(), [&](CExTableCell& cell) {
            StoreFill(cell.Fill(), cell.GetFillKind(), kind, *fill, Owner(&cell));
            cell.SetFillKind(static_cast<uint8_t>(kind));
            cell.SetFlags(cell.GetFlags() | CExTableCell::kFillSet);
        });
    }
}
