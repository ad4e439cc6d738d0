#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"

#include <new>

// note [parking]
// Park (widget, owner, mode) runs when a widget joins a tree that has no window, at the
// tree's top:
// 1. When the owner answers a name space for the mode, the widget's subtree is added there.
// 2. Otherwise, when the owner already has a parked table, the subtree is added to it.
// 3. Otherwise, when the widget has a parked table of its own and the owner has an id
//    (mode 0) or a name (mode 1), a new entry for the owner takes the table over; the
//    widget's entry goes in any case (with its table when the owner did not take it).
// The subtree's widgets are registered again from the tree when it reaches a window, so
// a table dropped in step 3 loses nothing for good.

CWidgetNameTable* CWidgetTempNameSpaces::TableOf(IGPWidget2* key, uint8_t mode, bool create)
{
    if (!create || key == nullptr)
        return EntriesOf(mode).Find(key);
    return EntriesOf(mode).FindOrInsert(key);
}

std::unique_ptr<CWidgetNameTable> CWidgetTempNameSpaces::TakeTable(IGPWidget2* key, uint8_t mode)
{
    return EntriesOf(mode).Take(key);
}

void CWidgetTempNameSpaces::Remove(IGPWidget2* key, uint8_t mode)
{
    EntriesOf(mode).Take(key).reset();
}

void CWidgetTempNameSpaces::RemoveBoth(IGPWidget2* key)
{
    Remove(key, kNamesIds);
    Remove(key, kNamesNames);
}

void CWidgetTempNameSpaces::Park(IGPWidgetImpl* widget, IGPWidget2* owner, uint8_t mode)
{
    if (widget == nullptr || owner == nullptr)
        return;
    if (CWidgetNameTable* space = owner->GetNameSpace(mode)) {
        space->AddSubtree(widget, mode);
        return;
    }
    if (CWidgetNameTable* parked = TableOf(owner, mode, false)) {
        parked->AddSubtree(widget, mode);
        return;
    }
    std::unique_ptr<CWidgetNameTable> table = TakeTable(widget, mode);
    const bool ownerHasKey =
        mode == kNamesIds ? owner->GetId() != 0 : owner->GetName() != nullptr && owner->GetName()[0] != '\0';
    if (table == nullptr || !ownerHasKey)
        return;
    EntriesOf(mode).Insert(owner, std::move(table));
}

void CWidgetTempNameSpaces::ForgetWidget(IGPWidgetImpl* widget)
{
    if (widget->GetId() == 0 && !widget->HasName())
        return;
    for (uint8_t mode : {kNamesIds, kNamesNames}) {
        CWidgetKeyedNodes<CWidgetNameTable>& tables = EntriesOf(mode);
        for (int32_t index = 0; index < tables.GetCount(); ++index)
            tables.GetAt(index)->Remove(mode, widget);
    }
}
