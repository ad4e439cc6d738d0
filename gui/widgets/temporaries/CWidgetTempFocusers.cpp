#include "gui/widgets/temporaries/CWidgetTempFocusers.h"

#include <new>
#include <utility>

#include "GP/IGPFocusHolder.h"
#include "gui/widgets/temporaries/FocusStamp.h"

// note [parked focusers]
// A tree without a window keeps the focuser that has the focus under its top widget, so
// that the window it joins can take it over. Only a focuser that holds the focus is parked;
// when the entry already keeps a focuser that holds the focus with a newer stamp (see
// IsFocusStampNewer), the newcomer is not taken. Otherwise the old focuser is told that it
// lost the focus and is released, and the newcomer is kept with a reference. Offering the
// kept focuser again changes nothing.

namespace {

IGPFocusHolder* HolderOf(IGPWidgetImpl* focuser)
{
    return focuser != nullptr ? dynamic_cast<IGPFocusHolder*>(focuser) : nullptr;
}

bool HoldsFocus(IGPWidgetImpl* focuser)
{
    IGPFocusHolder* holder = HolderOf(focuser);
    return holder != nullptr && holder->HoldsFocus();
}

} // namespace

CWidgetTempFocusers::Entry* CWidgetTempFocusers::FindOrMake(IGPWidget2* key)
{
    if (Entry* entry = m_entries.Find(key))
        return entry;
    auto entry = std::unique_ptr<Entry>(new (std::nothrow) Entry{key, nullptr});
    return entry != nullptr ? m_entries.Insert(key, std::move(entry)) : nullptr;
}

bool CWidgetTempFocusers::HasEntry(IGPWidget2* key, bool create)
{
    if (key == nullptr)
        return false;
    return (create ? FindOrMake(key) : m_entries.Find(key)) != nullptr;
}

void CWidgetTempFocusers::SetFocuser(IGPWidget2* key, IGPWidgetImpl* focuser)
{
    if (key == nullptr || !HoldsFocus(focuser))
        return;
    if (Entry* entry = FindOrMake(key))
        (void)Keep(entry->focuser, focuser);
}

RefPtr<IGPWidgetImpl> CWidgetTempFocusers::Keep(RefPtr<IGPWidgetImpl>& kept, IGPWidgetImpl* focuser)
{
    if (!HoldsFocus(focuser) || kept.Get() == focuser)
        return nullptr;
    if (HoldsFocus(kept.Get()) &&
        IsFocusStampNewer(HolderOf(kept.Get())->GetFocusStamp(), HolderOf(focuser)->GetFocusStamp()))
        return nullptr;
    RefPtr<IGPWidgetImpl> old = std::exchange(kept, RefPtr<IGPWidgetImpl>(focuser));
    if (IGPFocusHolder* holder = HolderOf(old.Get()))
        holder->LoseFocus();
    return old;
}

IGPWidgetImpl* CWidgetTempFocusers::GetFocuser(IGPWidget2* key) const
{
    Entry* entry = m_entries.Find(key);
    return entry != nullptr ? entry->focuser.Get() : nullptr;
}

bool CWidgetTempFocusers::Move(IGPWidget2* from, IGPWidget2* to)
{
    if (from == nullptr || to == nullptr)
        return false;
    std::unique_ptr<Entry> entry = m_entries.Take(from);
    if (entry == nullptr)
        return false;
    if (HoldsFocus(entry->focuser.Get()))
        SetFocuser(to, entry->focuser.Get());
    return true;
}

RefPtr<IGPWidgetImpl> CWidgetTempFocusers::Take(IGPWidget2* key)
{
    std::unique_ptr<Entry> entry = m_entries.Take(key);
    return entry != nullptr ? std::move(entry->focuser) : nullptr;
}

void CWidgetTempFocusers::Remove(IGPWidget2* key)
{
    m_entries.Take(key).reset();
}

void CWidgetTempFocusers::ForgetKey(IGPWidget2* key)
{
    if (std::unique_ptr<Entry> entry = m_entries.Take(key))
        (void)entry->key.Leak();
}
