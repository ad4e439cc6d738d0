#include "gui/toolkit/serialize/CQuiSerializeToolkit.h"

#include <algorithm>
#include <limits>

#include "BD/IBDPropBag.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiTable.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

IGPWidgetImpl* WidgetOfStoredControl(IQXVObject* object)
{
    return WidgetFromControl(dynamic_cast<IQuiControl*>(object));
}

// A child stored in a table's cell goes back to its cell, one stored in a span to a span
// over the same cells (see note [cell keys] in CTableCell.cpp); the table grows to hold it.
// False when the parent is no table or the keys name no cell.
bool PlaceInCell(IQuiControl* parent, IQuiControl* child, IBDPropBag* seatKeys)
{
    auto* table = dynamic_cast<IQuiTable*>(parent);
    if (table == nullptr || seatKeys == nullptr || seatKeys->GetString("cell.row") == nullptr)
        return false;
    const int32_t row = seatKeys->GetInt("cell.row");
    const int32_t column = seatKeys->GetInt("cell.column");
    const int32_t rows = std::max(seatKeys->GetInt("cell.rows"), 1);
    const int32_t columns = std::max(seatKeys->GetInt("cell.columns"), 1);
    // The last row and column plus one must stay within 32 bits.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    if (row < 0 || column < 0 || rows > kMost - row || columns > kMost - column)
        return false;
    const int32_t lastRow = row + rows - 1;
    const int32_t lastColumn = column + columns - 1;
    const bool spans =
        seatKeys->GetString("cell.rows") != nullptr || seatKeys->GetString("cell.columns") != nullptr;
    auto* layout = dynamic_cast<CLKLayoutTable*>(WidgetFromControl(parent));
    if (layout == nullptr)
        return false;
    if (lastRow >= layout->GetRowCount() || lastColumn >= layout->GetColumnCount())
        table->SetTable(std::max(lastRow + 1, layout->GetRowCount()),
                        std::max(lastColumn + 1, layout->GetColumnCount()));
    if (!spans) {
        // The layout makes the cell when it has none yet (a table's cells are made on use).
        layout->SetCellWidget(row, column, WidgetFromControl(child));
        return true;
    }
    if (IGPWidgetSeat* span = table->AddSpan(row, column, lastRow, lastColumn, false))
        table->SetSeatControl(span, child);
    return true;
}

} // namespace

IQXVObject* CQuiSerializeToolkit::CreateControl(const char* kind)
{
    return m_gui != nullptr ? m_gui->CreateControlByKind(kind, "", nullptr) : nullptr;
}

IQXVObject* CQuiSerializeToolkit::GetPublicControl(IQXVObject* child)
{
    return ControlFromWidget(dynamic_cast<IGPWidgetImpl*>(child), false);
}

bool CQuiSerializeToolkit::PlaceInSeat(IQXVObject* seat, IQXVObject* child, IBDPropBag* seatKeys)
{
    auto* impl = dynamic_cast<IGPWidgetSeatImpl*>(seat);
    IGPWidgetImpl* widget = WidgetOfStoredControl(child);
    if (impl == nullptr || widget == nullptr)
        return false;
    impl->SetWidget(widget);
    if (impl->GetWidget() != widget)
        return false;
    impl->LoadSavedKeys(seatKeys);
    return true;
}

// A behaviour takes the child as its inner widget and answers no seat, so whether the
// child was taken shows in the child's parent, not in AddChild's answer.
bool CQuiSerializeToolkit::PlaceUnder(IQXVObject* parent, IQXVObject* child, IBDPropBag* seatKeys)
{
    auto* control = dynamic_cast<IQuiControl*>(parent);
    auto* placed = dynamic_cast<IQuiControl*>(child);
    IGPWidgetImpl* widget = WidgetFromControl(placed);
    if (control == nullptr || widget == nullptr)
        return false;
    IGPWidgetSeatImpl* seat = nullptr;
    if (!PlaceInCell(control, placed, seatKeys))
        seat = SeatImplOf(control->AddChild(placed, false));
    if (widget->GetParent() == nullptr)
        return false;
    // The seat AddChild answers is the one the parent gave; a widget may sit in more than
    // one (a multi-seater's), so its own first seat is asked only without an answer.
    if (seat == nullptr)
        seat = widget->GetSeat(false);
    if (seat != nullptr)
        seat->LoadSavedKeys(seatKeys);
    return true;
}

IQXVObject* LoadGuiTree(IQXVGui* gui, ICOByteStream* stream, IQXVObject* target)
{
    CQuiSerializeToolkit toolkit(gui);
    CLQSerializeGuiObject serializer(&toolkit, target);
    CLQSerialClusterSingle cluster(&serializer);
    return serializer.Read(stream, &cluster);
}

bool SaveGuiTree(IQXVGui* gui, IQXVObject* object, ICOByteStream* stream)
{
    CQuiSerializeToolkit toolkit(gui);
    CLQSerializeGuiObject serializer(&toolkit, nullptr);
    CLQSerialClusterSingle cluster(&serializer);
    return serializer.Write(object, stream, &cluster);
}
