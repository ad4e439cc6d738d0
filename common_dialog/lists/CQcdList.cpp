/*
 * Adds columns to a toolkit list, each headed by a control that can carry a grip at which the
 * column is dragged. The text overload of AddColumn builds its header with CreateColumnHeader and
 * passes it to the main overload, which finds a free column, puts the header in it, sizes it and
 * then hangs a dragger, a separator or both on the header. The column's seat is returned for
 * further settings, or null when the header could not be placed.
 */
#include "QCD/CQcdList.h"

#include <algorithm>

#include "GP/IGPMouseBrushStyle.h"
#include "GP/IGPPainterDragger.h"
#include "GP/IGPPainterSeparator.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiDragger.h"
#include "QUI/IQuiListBase.h"
#include "QUI/IQuiMouser.h"
#include "QUI/IQuiSeparator.h"
#include "common_dialog/kit/QcdKit.h"
#include "common_dialog/lists/ColumnSizing.h"

namespace {

// The range the user drags a column in; a fixed width is kept inside it too.
constexpr int kQcdColumnMin = 6;
constexpr int kQcdColumnMax = 1024;
// Columns are looked for up to this index; a list with more gets no new column.
constexpr int kQcdColumnLimit = 1024;

// The first column without a header control, else the column count: a control set there
// heads a new column. -1 past the limit.
int FindFreeColumn(IQuiListBase* list)
{
    // Columns are probed one by one. With headers in columns 0 and 1 and no seat at 2, the answer
    // is 2; if column 1 exists but has no header, the answer is 1.
    for (int index = 0; index < kQcdColumnLimit; ++index) {
        if (list->GetColumnSeat(index) == nullptr || list->GetColumnControl(index) == nullptr)
            return index;
    }
    return -1;
}

void SetSeparatorColours(IQuiSeparator* separator, uint32_t first, uint32_t second)
{
    auto* painter =
        separator != nullptr ? dynamic_cast<IGPPainterSeparator*>(separator->GetPainter()) : nullptr;
    if (painter == nullptr)
        return;
    painter->SetFirstColor(first);
    painter->SetSecondColor(second);
}

} // namespace

void QcdSizeColumn(IGPWidgetSeat* column, int width, uint8_t alignment)
{
    // Just -1 means filling. Other widths are clamped, so 2000 becomes 1024, and both 0 and -5
    // become 6.
    if (width == -1)
        QcdSetHorz(column, kQcdFill);
    else
        QcdSetHorz(column, kQcdFixed, std::clamp(width, kQcdColumnMin, kQcdColumnMax));
    QcdAlign(column, true, alignment);
    // The limits are set for a filling column too, which has no clamped width of its own.
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(column)) {
        placer->SetMinSize(true, kQcdColumnMin);
        placer->SetMaxSize(true, kQcdColumnMax);
    }
}

// Assignment takes nothing from its argument and leaves this object as it is; the move form below
// does the same.
CQcdList& CQcdList::operator=(const CQcdList&)
{
    return *this;
}

CQcdList& CQcdList::operator=(CQcdList&&)
{
    return *this;
}

IGPWidgetSeat* CQcdList::AddColumn(IQXVGui* gui, IQuiListBase* list, IQuiControl* header, int width,
                                   char alignment, bool resizable, bool withSeparator, unsigned color1,
                                   unsigned color2)
{
    if (gui == nullptr || list == nullptr || header == nullptr)
        return nullptr;
    const int index = FindFreeColumn(list);
    // The index is tested first, so -1 does not reach the list. A refusal here returns before the
    // dragger and separator are made.
    if (index < 0 || !list->SetColumnControl(index, header))
        return nullptr;
    // The seat is fetched after the header is set, since a free index may have had no seat until
    // then.
    IGPWidgetSeat* column = list->GetColumnSeat(index);
    QcdSizeColumn(column, width, static_cast<uint8_t>(alignment));
    // The header fills its column both ways, so it follows the width when the column is resized.
    QcdSetHorz(header->GetSeat(), kQcdFill);
    QcdSetVert(header->GetSeat(), kQcdFill);

    RefPtr<IQuiControl> dragger =
        resizable ? RefPtr<IQuiControl>::Adopt(gui->CreateDragger("", 4)) : RefPtr<IQuiControl>();
    RefPtr<IQuiControl> separator =
        withSeparator ? RefPtr<IQuiControl>::Adopt(gui->CreateSeparator("")) : RefPtr<IQuiControl>();
    auto* line = dynamic_cast<IQuiSeparator*>(separator.Get());
    if (line != nullptr) {
        line->SetDirection(1);
        line->SetLength(true, 3);
    }
    // The grip is the one control hung on the header. A dragger takes that place with the
    // separator inside it, a separator stands there alone when there is no dragger, and with
    // neither the grip stays null.
    IQuiControl* grip = nullptr;
    if (auto* handle = dynamic_cast<IQuiDragger*>(dragger.Get())) {
        handle->SetControl(separator.Get());
        SetSeparatorColours(line, color1, color2);
        grip = dragger.Get();
    } else if (line != nullptr) {
        // The caller's two colours apply to a separator inside a dragger; one standing alone gets
        // these fixed greys.
        SetSeparatorColours(line, 0xfff3f3f3, 0xfff9f9f9);
        grip = separator.Get();
    }
    if (grip == nullptr)
        return column;
    IGPWidgetSeat* gripSeat = header->AddChild(grip, true);
    QcdSetHorz(gripSeat, kQcdFixed, 3);
    // The dragger is 14 high and centred vertically by the call below, while a lone separator runs
    // the full height of the header.
    if (grip == dragger.Get())
        QcdSetVert(gripSeat, kQcdFixed, 14);
    else
        QcdSetVert(gripSeat, kQcdFill);
    QcdAlign(gripSeat, false, kQcdAlignCentre);
    return column;
}

IGPWidgetSeat* CQcdList::AddColumn(IQXVGui* gui, IQuiListBase* list, const char* text, int width,
                                   char alignment)
{
    if (gui == nullptr || list == nullptr)
        return nullptr;
    // The new header's reference is adopted here and let go on return. If no header could be made,
    // the main overload sees null and adds no column.
    RefPtr<IQuiControl> header = RefPtr<IQuiControl>::Adopt(CreateColumnHeader(gui, text, alignment));
    return AddColumn(gui, list, header.Get(), width, alignment, true, true, 0xffeec3a4, 0xffe7b491);
}

IQuiControl* CQcdList::CreateColumnHeader(IQXVGui* gui, const char* text, char alignment)
{
    if (gui == nullptr)
        return nullptr;
    // Held as a plain pointer because its reference passes to the caller, who has to release or
    // adopt it.
    IQuiControl* mouser = gui->CreateMouser("");
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    auto* decoration = dynamic_cast<IQuiBackground*>(background.Get());
    if (decoration != nullptr) {
        decoration->SetOptions(6, 3, 6, 3);
        IGPStyleFactory* factory = gui->GetStyleFactory();
        RefPtr<IGPMouseBrushStyle> style =
            factory != nullptr
                ? RefPtr<IGPMouseBrushStyle>::Adopt(factory->CreateMouseBrushStyle(false, false))
                : RefPtr<IGPMouseBrushStyle>();
        if (style) {
            QcdSetGradient(style->GetBrush(0), 0xffeec3a4, 0xfff5d2b7);
            // A header without text keeps the first gradient alone: its second brush is not set
            // here, and it gets no label below.
            if (text != nullptr)
                QcdSetGradient(style->GetBrush(1), 0xff5bc0f7, 0xff087fe8);
            QcdSetBackgroundStyle(decoration, style.Get());
        }
        if (text != nullptr) {
            RefPtr<IQuiControl> label = QcdMakeStatic(gui, "", text, {9, false, 0});
            IGPWidgetSeat* labelSeat = QcdWrap(decoration, label.Get());
            QcdAlign(labelSeat, true, static_cast<uint8_t>(alignment));
            QcdAlign(labelSeat, false, kQcdAlignCentre);
        }
    }
    // The finished background goes into the mouser last. Without a mouser the background is
    // released on return and the answer is null.
    if (auto* pointer = dynamic_cast<IQuiMouser*>(mouser)) {
        // The header takes the press, as the tab items do: the toolkit's mouser ignores it.
        pointer->SetIgnoreButtons(false);
        IGPWidgetSeat* seat = QcdWrap(pointer, background.Get());
        QcdSetHorz(seat, kQcdFill);
        QcdSetVert(seat, kQcdFill);
        QcdAlign(seat, true, static_cast<uint8_t>(alignment));
        QcdAlign(seat, false, kQcdAlignCentre);
    }
    return mouser;
}
