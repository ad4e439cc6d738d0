#include "gui/controls/composite/CDTMultiEdit.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/focus/CLQFocuser.h"

CDTMultiEdit::CDTMultiEdit(const DateTimeTexts& texts, int32_t count, IGPWidgetImpl* const* labels,
                           uint32_t initialCount)
    : CLKLayoutBox(0, initialCount), m_count(count < 0 ? 0 : count)
{
    for (int32_t field = 0; field < m_count; ++field) {
        auto edit = RefPtr<IGPWidgetImpl>::Adopt(texts.makeEdit());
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
    return dynamic_cast<CLQFocuser*>(GetWidgetAt(2 * field));
}

IGPWidgetImpl* CDTMultiEdit::GetFieldMouser(int32_t field)
{
    CLQFocuser* focuser = GetFieldFocuser(field);
    return focuser != nullptr ? focuser->GetInnerWidget() : nullptr;
}

IGPWidgetImpl* CDTMultiEdit::GetFieldEdit(int32_t field)
{
    IGPWidgetImpl* mouser = GetFieldMouser(field);
    return mouser != nullptr ? mouser->GetInnerWidget() : nullptr;
}

IGPWidgetImpl* CDTMultiEdit::GetFieldLabel(int32_t field)
{
    if (field < 0 || field >= m_count)
        return nullptr;
    return GetWidgetAt(2 * field + 1);
}

int32_t CDTMultiEdit::GetFocusedField()
{
    for (int32_t field = 0; field < m_count; ++field) {
        CLQFocuser* focuser = GetFieldFocuser(field);
        if (focuser != nullptr && focuser->HoldsFocus())
            return field;
    }
    return m_count - 1;
}
