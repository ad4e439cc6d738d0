/*
 * Loads and saves a widget tree for the GUI serializer, which calls back here to make controls,
 * place children and add seat keys. Loading applies each child's saved keys as it is placed but
 * only queues its follow paths in m_follows, because a path may name a seat that is not built yet;
 * ResolveFollows must therefore run after the read. Saving goes the other way and turns a referred
 * seat into a path through m_seatPaths. Both directions count children through Written, which is
 * what makes a saved index find the same child again.
 */
#include "gui/toolkit/serialize/CQuiSerializeToolkit.h"

#include <algorithm>
#include <limits>

#include "BD/IBDPropBag.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeatAdvance.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiTable.h"
#include "common/object/IteratorGuard.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "common/text/LQText.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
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
    // Presence is asked through GetString because row 0 is a valid cell, so the number alone
    // cannot show that the key is there.
    if (table == nullptr || seatKeys == nullptr || seatKeys->GetString("cell.row") == nullptr)
        return false;
    const int32_t row = seatKeys->GetInt("cell.row");
    const int32_t column = seatKeys->GetInt("cell.column");
    // A count below 1 is raised to 1, so the last row and column never fall before the first.
    const int32_t rows = std::max(seatKeys->GetInt("cell.rows"), 1);
    const int32_t columns = std::max(seatKeys->GetInt("cell.columns"), 1);
    // The last row and column plus one must stay within 32 bits.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // The negative tests come first and the sum is written as a subtraction, so nothing here can
    // overflow. Row 2 with 3 rows passes and ends at row 4; row kMost with 1 row is refused, since
    // 1 > 0.
    if (row < 0 || column < 0 || rows > kMost - row || columns > kMost - column)
        return false;
    const int32_t lastRow = row + rows - 1;
    const int32_t lastColumn = column + columns - 1;
    // The presence of a size key decides, not its value: a stored 1 by 1 span comes back as a
    // span, not as a plain cell.
    const bool spans =
        seatKeys->GetString("cell.rows") != nullptr || seatKeys->GetString("cell.columns") != nullptr;
    auto* layout = dynamic_cast<CLKLayoutTable*>(WidgetFromControl(parent));
    if (layout == nullptr)
        return false;
    // Only ever grows the table. With 5 rows and 2 columns, a child for row 1, column 3 asks for 5
    // rows and 4 columns, so the existing rows stay.
    if (lastRow >= layout->GetRowCount() || lastColumn >= layout->GetColumnCount())
        table->SetTable(std::max(lastRow + 1, layout->GetRowCount()),
                        std::max(lastColumn + 1, layout->GetColumnCount()));
    if (!spans) {
        // The layout makes the cell when it has none yet (a table's cells are made on use).
        layout->SetCellWidget(row, column, WidgetFromControl(child));
        return true;
    }
    // True even when no span is made: PlaceUnder must not then add the child elsewhere, and its
    // parent check decides whether the placing succeeded.
    if (IGPWidgetSeat* span = table->AddSpan(row, column, lastRow, lastColumn, false))
        table->SetSeatControl(span, child);
    return true;
}

// Indexed by the horizontal flag, so the vertical key must stay first.
constexpr const char* kFollowKeys[2] = {"arrange.v.follow", "arrange.h.follow"};

IGPWidgetSeatAdvance* AdvanceOf(IQXVObject* seat)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat);
    return placer != nullptr ? placer->GetAdvance() : nullptr;
}

// The seat an axis refers to: its object, or the seat of its object when that is a widget.
IQXVObject* SeatReferredTo(IQXVObject* object)
{
    // Null passes through here as well, so callers test just the result.
    if (object == nullptr || object->IsTypeOf(kSeatKind))
        return object;
    auto* widget = dynamic_cast<IGPWidgetImpl*>(object);
    return widget != nullptr ? widget->GetSeat(false) : nullptr;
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
    // Reading the widget back shows whether the seat took it; the keys go only to a seat that
    // really holds the child.
    if (impl->GetWidget() != widget)
        return false;
    impl->LoadSavedKeys(seatKeys);
    NoteFollows(impl, seatKeys);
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
    // The cell is tried first, and AddChild serves when the parent is no table or the keys name no
    // cell. A child placed in a cell leaves seat null here, so its seat is looked up from the
    // widget below.
    if (!PlaceInCell(control, placed, seatKeys))
        seat = SeatImplOf(control->AddChild(placed, false));
    if (widget->GetParent() == nullptr)
        return false;
    // The seat AddChild answers is the one the parent gave; a widget may sit in more than
    // one (a multi-seater's), so its own first seat is asked only without an answer.
    if (seat == nullptr)
        seat = widget->GetSeat(false);
    if (seat != nullptr) {
        seat->LoadSavedKeys(seatKeys);
        NoteFollows(seat, seatKeys);
    }
    return true;
}

IQXVObject* CQuiSerializeToolkit::Written(IQXVObject* child)
{
    if (child == nullptr || child->IsTypeOf(kSeatKind))
        return child;
    return GetPublicControl(child);
}

void CQuiSerializeToolkit::MapSeatPaths(IQXVObject* node, const std::string& path)
{
    // The first path found for a seat is kept, since emplace does not replace an entry.
    if (node->IsTypeOf(kSeatKind))
        m_seatPaths.emplace(node, path);
    IteratorGuard children(node->CreateChildIterator());
    if (!children)
        return;
    int index = 0;
    for (children->First(0); !children->IsEnd(0); children->Next()) {
        IQXVObject* written = Written(static_cast<IQXVObject*>(children->GetCurrent()));
        // Skipped children must not use up an index. If the second of three children has no
        // control, the third gets index 1, and under a node with path "0" its path is "0.1".
        if (written == nullptr)
            continue;
        MapSeatPaths(written, path.empty() ? std::to_string(index) : path + "." + std::to_string(index));
        ++index;
    }
}

// See note [follow keys].
void CQuiSerializeToolkit::AddSeatKeys(IQXVObject* seat, IBDPropBag* keys)
{
    IGPWidgetSeatAdvance* advance = AdvanceOf(seat);
    // Without a root, as in a load, there is no saved tree to name seats in.
    if (advance == nullptr || keys == nullptr || m_root == nullptr)
        return;
    for (bool horizontal : {false, true}) {
        IQXVObject* referred = SeatReferredTo(advance->GetAxisObject(horizontal, nullptr));
        if (referred == nullptr || referred == seat)
            continue;
        // The map is built once per toolkit and holds bare pointers, so the tree must not change
        // while the save runs.
        if (!m_mapped) {
            MapSeatPaths(m_root, "");
            m_mapped = true;
        }
        auto found = m_seatPaths.find(referred);
        if (found != m_seatPaths.end())
            keys->SetString(kFollowKeys[horizontal], found->second.c_str(), BDSetMode::Replace);
    }
}

void CQuiSerializeToolkit::NoteFollows(IQXVObject* seat, IBDPropBag* seatKeys)
{
    for (bool horizontal : {false, true}) {
        const char* path = seatKeys != nullptr ? seatKeys->GetString(kFollowKeys[horizontal]) : nullptr;
        // Tests for null and not for emptiness, because the empty path is a valid one that names
        // the root. The entry holds a reference to the seat and its own copy of the text until
        // ResolveFollows.
        if (path != nullptr)
            m_follows.push_back({RefPtr<IQXVObject>(seat), horizontal, path});
    }
}

IQXVObject* CQuiSerializeToolkit::WrittenChild(IQXVObject* node, int32_t wanted)
{
    IteratorGuard children(node != nullptr ? node->CreateChildIterator() : nullptr);
    // A negative index finds nothing, which covers the -1 that ResolveFollows uses for text that
    // is no number.
    if (!children || wanted < 0)
        return nullptr;
    int32_t index = 0;
    for (children->First(0); !children->IsEnd(0); children->Next()) {
        IQXVObject* written = Written(static_cast<IQXVObject*>(children->GetCurrent()));
        if (written != nullptr && index++ == wanted)
            return written;
    }
    return nullptr;
}

void CQuiSerializeToolkit::ResolveFollows(IQXVObject* root)
{
    for (const Follow& follow : m_follows) {
        IQXVObject* node = root;
        // For "0.12" the first pass takes "0" and moves start to 2; the second finds no dot, takes
        // "12" and sets start to 5, past the end. An empty path skips the loop and leaves node at
        // the root.
        for (size_t start = 0; node != nullptr && start < follow.path.size();) {
            const size_t end = std::min(follow.path.find('.', start), follow.path.size());
            node = WrittenChild(node, StrToInt(follow.path.substr(start, end - start).c_str(), -1));
            start = end + 1;
        }
        IGPWidgetSeatAdvance* advance = AdvanceOf(follow.seat.Get());
        auto* placer = dynamic_cast<IGPWidgetPlacer*>(follow.seat.Get());
        // An advance is found only through a placer, so this check also covers the use of placer
        // below.
        if (node == nullptr || node == follow.seat.Get() || !node->IsTypeOf(kSeatKind) || advance == nullptr)
            continue;
        // The comparison is read before the axis is set, so that SetConsult can be given the value
        // the seat already has; it stays 1 if the call writes none.
        uint8_t comparison = 1;
        (void)advance->GetAxisObject(follow.horizontal, &comparison);
        // The axis numbers run opposite to kFollowKeys: 0 is horizontal and 1 vertical. An axis in
        // neither of the two modes ignores its path.
        const uint8_t mode = placer->GetArrangeType(follow.horizontal ? 0 : 1);
        if (mode == kModeSubscribe)
            advance->SetSubscribe(follow.horizontal, node);
        else if (mode == kModeConsult)
            advance->SetConsult(follow.horizontal, node, comparison);
    }
    // Releases the seats held by the queue.
    m_follows.clear();
}

IQXVObject* LoadGuiTree(IQXVGui* gui, ICOByteStream* stream, IQXVObject* target)
{
    CQuiSerializeToolkit toolkit(gui);
    CLQSerializeGuiObject serializer(&toolkit, target);
    CLQSerialClusterSingle cluster(&serializer);
    IQXVObject* root = serializer.Read(stream, &cluster);
    // Paths count from the object the load filled, which is the target when one was given. After a
    // failed read without a target the root is null and every queued path is skipped.
    toolkit.ResolveFollows(target != nullptr ? target : root);
    return root;
}

bool SaveGuiTree(IQXVGui* gui, IQXVObject* object, ICOByteStream* stream)
{
    // Passing the object as root is what lets AddSeatKeys write follow keys.
    CQuiSerializeToolkit toolkit(gui, object);
    CLQSerializeGuiObject serializer(&toolkit, nullptr);
    CLQSerialClusterSingle cluster(&serializer);
    return serializer.Write(object, stream, &cluster);
}
