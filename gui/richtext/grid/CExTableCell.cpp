/*
 * Keeps one grid cell's packed flag word, fill and content, and draws the cell. The content is a
 * union of an owned texter and a counted object; the kObjectContent bit alone tells which member
 * is valid, so it is tested before the union is touched. Draw measures the text first, since its
 * size decides the background and the clip, then paints background, content and edit frame in that
 * order.
 */
#include "gui/richtext/grid/CExTableCell.h"

#include <new>

#include "GP/IGPPainterEdit.h"
#include "GP/IGPPainterExTable.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWidget.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/LQObjectRef.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "common/values/CLQValue.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"
#include "gui/richtext/grid/input/CExTableEditState.h"

CExTableCell::~CExTableCell()
{
    ForgetEditedItem(this);
    const auto owner = reinterpret_cast<uintptr_t>(this);
    // The cell's address is its owner key in the shared colour table, so its entries have to go
    // before another cell can be made at that address.
    if (CExTableColors* colors = GetSharedColorTable()) {
        CExTableColors::ReleaseFill(m_fill, GetFillKind(), colors->GetTable(), owner);
        (void)colors->GetTable()->RemoveOwner(owner);
    }
    DropContent();
}

void CExTableCell::GetEdges(uint8_t edges[4]) const
{
    // Left is the lowest nibble: flags ending in 0x4321 give left 1, top 2, right 3 and bottom 4.
    for (int i = 0; i < 4; ++i)
        edges[i] = static_cast<uint8_t>((m_flags >> (4 * i)) & 0x0F);
}

void CExTableCell::SetEdges(const uint8_t edges[4])
{
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i)
        packed |= static_cast<uint32_t>(edges[i] & 0x0F) << (4 * i);
    m_flags = (m_flags & ~0xFFFFu) | packed;
}

void CExTableCell::SetHAlign(uint8_t align)
{
    m_flags = (m_flags & ~(0x0Fu << kHAlignShift)) | (static_cast<uint32_t>(align & 0x0F) << kHAlignShift);
}

void CExTableCell::SetVAlign(uint8_t align)
{
    m_flags = (m_flags & ~(0x0Fu << kVAlignShift)) | (static_cast<uint32_t>(align & 0x0F) << kVAlignShift);
}

void CExTableCell::SetFillKind(uint8_t kind)
{
    // Only the two kind bits change and m_fill stays as it is. The destructor releases m_fill by
    // this kind, so the two have to be changed together.
    m_flags = (m_flags & ~kFillKindMask) | (static_cast<uint32_t>(kind & 0x03) << kFillKindShift);
}

CExTableCellTexter* CExTableCell::GetTexter() const
{
    return (m_flags & kObjectContent) != 0 ? nullptr : m_content.texter;
}

IQXVObject* CExTableCell::GetObject() const
{
    return (m_flags & kObjectContent) != 0 ? m_content.object : nullptr;
}

CExTableCellTexter* CExTableCell::EnsureTexter()
{
    if ((m_flags & kObjectContent) != 0)
        return nullptr;
    if (m_content.texter == nullptr)
        m_content.texter = new (std::nothrow) CExTableCellTexter;
    return m_content.texter;
}

void CExTableCell::DropEmptyTexter()
{
    CExTableCellTexter* texter = GetTexter();
    // GetTexter answers null for an object, so an object content is left alone. The pointer is
    // cleared to keep DropContent from deleting the texter again.
    if (texter != nullptr && texter->IsEmpty()) {
        delete texter;
        m_content.texter = nullptr;
    }
}

void CExTableCell::DropContent()
{
    if ((m_flags & kObjectContent) != 0)
        AssignObjectRef(m_content.object, nullptr);
    else
        delete m_content.texter;
    m_content.texter = nullptr;
    m_flags &= ~kObjectContent;
}

void CExTableCell::SetText(const char* text)
{
    if ((m_flags & kObjectContent) != 0)
        DropContent();
    if (CExTableCellTexter* texter = EnsureTexter())
        texter->AppendText(text, 0);
}

void CExTableCell::SetObject(IQXVObject* object)
{
    // Dropping first would release a reference that may be the last one, and the object would be
    // gone before it is taken again.
    if ((m_flags & kObjectContent) != 0 && m_content.object == object)
        return;
    DropContent();
    AssignObjectRef(nullptr, object);
    m_content.object = object;
    m_flags |= kObjectContent;
}

// The current cell grows to show its whole text; any other cell is clipped to its content.
//   current, not editing: background deflated by 2 at left and top, 1 at right and bottom
//   otherwise:            background deflated by 1 at left and top
//   editing:              the edit frame around the background grown by 1
void CExTableCell::Draw(CExTable* grid, IGPPainterExTable* painter, IGPSurface* surface, const CGPRect& rect,
                        CExTableCellDrawInfo& info)
{
    if (grid == nullptr || painter == nullptr || surface == nullptr)
        return;
    CGPRect content = rect;
    // Only the first column and the first row make room for indentation and buttons; the
    // background still starts from the whole rectangle.
    if (info.column == 0)
        content.left += info.rowIndent + info.rowButtonWidth;
    if (info.row == 0)
        content.top += info.columnIndent + info.columnButtonHeight;
    CGPRect background = rect;
    CExTableCellTexter* texter = GetTexter();
    GPClipToken* clip = nullptr;
    bool clipped = false;
    if (texter != nullptr) {
        LayoutTexterUnbounded(texter, surface, false);
        const int32_t width = texter->GetWidth();
        const int32_t height = texter->GetHeight();
        if (info.current) {
            // The 3 makes up for the 2 and 1 taken off below when not editing: text 100 wide puts
            // the right edge at left + 103, and deflating leaves left + 2 to left + 102, again 100
            // wide.
            if (width > content.Width())
                background.right = background.left + width + 3;
            if (height > content.Height())
                background.bottom = background.top + height + 3;
        } else if (width > content.Width() || height > content.Height()) {
            const CGPRectList region(content);
            clip = surface->BeginClipRegion(&region, true);
            clipped = true;
        }
    }
    const CExTableEditState* state = FindEditState();
    // Written back before anything is painted, as DrawCellWidget receives the same info.
    info.editing = info.current && state != nullptr && state->IsEditing();
    if (info.editing && state != nullptr)
        GetEditState()->SetCellEditor(info.cellWidget != nullptr);
    if (!info.current || info.editing)
        background.DeflateSides(1, 1, 0, 0);
    else
        background.DeflateSides(2, 2, 1, 1);
    painter->DrawCellBackground(surface, info.row, info.column, &background, true);
    // While a widget edits the cell, it is drawn in place of both the text and the cell's own
    // object.
    const bool widgetEdits = info.editing && info.cellWidget != nullptr;
    if (texter != nullptr && !widgetEdits) {
        if (info.cellPainter != nullptr) {
            CLQString text;
            DrawWithCellPainter(info.cellPainter, surface, content, info.cellWidget, texter->GetTextOf(text));
        } else {
            CExTexterDrawRequest request;
            request.rect = content;
            request.painter = painter->GetCellTextPainter();
            request.horizontalAlign = GetHAlign() != 0 ? GetHAlign() : info.hAlign;
            request.verticalAlign = GetVAlign() != 0 ? GetVAlign() : info.vAlign;
            DrawTexterInRect(texter, surface, request);
        }
    }
    if (IQXVObject* object = widgetEdits ? info.cellWidget : GetObject())
        grid->DrawCellWidget(object, surface, &content, &info);
    if (clipped)
        surface->EndClip(clip);
    if (info.editing) {
        // Editing took 1 off left and top only, so a cell of 0, 0, 80, 17 gets its frame at 0, 0,
        // 81, 18.
        background.InflateXY(1, 1);
        painter->DrawEditFrame(surface, info.row, info.column, &background);
    }
}

void CExTableCell::DrawWithCellPainter(IGPPainter* painter, IGPSurface* surface, const CGPRect& rect,
                                       IQXVObject* cellWidget, const char* text)
{
    if (painter == nullptr || surface == nullptr)
        return;
    // Counted, so a painter that keeps the value for a while may take a reference.
    RefPtr<CLQValue> value;
    // Null text leaves the item null, while an empty string still makes a value. If the value
    // can't be made nothing is drawn, so a cell with text does not appear as an empty one.
    if (text != nullptr) {
        value = RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue(text, CLQValue::Flag::Clear));
        if (!value)
            return;
    }
    PainterContext context{};
    // A cell object that is no widget is not handed over as one.
    if (cellWidget != nullptr && cellWidget->IsKindOf("check_widget"))
        context.widget = static_cast<IGPWidget*>(cellWidget);
    context.item = value ? static_cast<IBDValue*>(value.Get()) : nullptr;
    // A copy, since the painter takes a pointer to a rectangle and the caller's is const.
    CGPRect target = rect;
    painter->Draw(surface, &target, &context);
}
