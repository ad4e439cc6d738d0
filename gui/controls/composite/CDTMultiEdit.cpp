/*
 * Lays out a row of edit fields by position and finds them again by arithmetic on that position.
 * The constructor gives each field two seats, so with three fields the chains sit at 0, 2 and 4
 * and the labels at 1, 3 and 5. The getters and the focus walk both rely on that pairing: a child
 * inserted or removed in between would shift the fields after it.
 */
#include "gui/controls/composite/CDTMultiEdit.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/widgets/core/WidgetCast.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

CDTMultiEdit::CDTMultiEdit(const DateTimeTexts& texts, int32_t count, IGPWidgetImpl* const* labels,
                           uint32_t initialCount)
    : CLKLayoutBox(0, initialCount), m_count(count < 0 ? 0 : count)
{
    for (int32_t field = 0; field < m_count; ++field) {
        auto edit = RefPtr<IGPWidgetImpl>::Adopt(texts.makeEdit());
        // Each layer is made only when the one inside it exists, so a failure at any layer leaves
        // focuser null and costs the field one empty seat.
        auto mouser = RefPtr<IGPWidgetImpl>::Adopt(edit ? texts.makeEditMouser(edit.Get()) : nullptr);
        auto focuser =
            RefPtr<CLQFocuser>::Adopt(mouser ? new (std::nothrow) CLQFocuser(mouser.Get(), 1) : nullptr);
        // Empty seats keep every later field at its position.
        if (!focuser || InsertChild(focuser.Get(), false) == nullptr)
            (void)AppendEmptySeat();
        IGPWidgetImpl* label = labels != nullptr ? labels[field] : nullptr;
        if (label == nullptr || InsertChild(label, false) == nullptr)
            (void)AppendEmptySeat();
    }
}

CLQFocuser* CDTMultiEdit::GetFieldFocuser(int32_t field)
{
    if (field < 0 || field >= m_count)
        return nullptr;
    return WidgetAs<CLQFocuser>(GetWidgetAt(2 * field));
}

namespace {

IGPWidgetImpl* EditOf(CLQFocuser* focuser)
{
    IGPWidgetImpl* mouser = focuser != nullptr ? focuser->GetInnerWidget() : nullptr;
    return mouser != nullptr ? mouser->GetInnerWidget() : nullptr;
}

} // namespace

IGPWidgetImpl* CDTMultiEdit::GetFieldMouser(int32_t field)
{
    CLQFocuser* focuser = GetFieldFocuser(field);
    return focuser != nullptr ? focuser->GetInnerWidget() : nullptr;
}

IGPWidgetImpl* CDTMultiEdit::GetFieldEdit(int32_t field)
{
    return EditOf(GetFieldFocuser(field));
}

IGPWidgetImpl* CDTMultiEdit::GetFieldLabel(int32_t field)
{
    if (field < 0 || field >= m_count)
        return nullptr;
    return GetWidgetAt(2 * field + 1);
}

int32_t CDTMultiEdit::GetFocusedField()
{
    int32_t field = 0;
    (void)GetFocusedEdit(&field);
    // With no fields this is -1, from the m_count - 1 fallback.
    return field;
}

// One walk over the children: the time's spin asks at every step.
IGPWidgetImpl* CDTMultiEdit::GetFocusedEdit(int32_t* field)
{
    // Keeps the chain of the field last visited, so that without a focused field the last one is
    // answered with no second lookup: with three fields index ends at 3, *field is 2 and focuser
    // came from child 4.
    CLQFocuser* focuser = nullptr;
    int32_t index = 0;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr && index < m_count; ++index) {
        focuser = WidgetAs<CLQFocuser>(node->GetWidget());
        if (focuser != nullptr && focuser->HoldsFocus()) {
            *field = index;
            return EditOf(focuser);
        }
        node = NextChildNode(node);
        // Steps over the label, so one step of index is two nodes.
        if (node != nullptr)
            node = NextChildNode(node);
    }
    *field = m_count - 1;
    // A walk that ran out of seats never reached the last field's chain.
    return index == m_count ? EditOf(focuser) : nullptr;
}
