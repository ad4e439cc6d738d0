/*
 * Looks threaders up by name in a lazily made property bag and creates the ones it lacks. Callers
 * get borrowed pointers, which hold only until Clear or the destructor drops the bag.
 */
#include "platform_win32/events/CLQEventThreaders.h"

#include "BD/IBDPropBag.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "platform_win32/events/IEVThreaderImpl.h"

CLQEventThreaders::CLQEventThreaders(ICOEventSystem& events) : m_events(events) {}

CLQEventThreaders::~CLQEventThreaders()
{
    Clear();
}

void CLQEventThreaders::Clear()
{
    m_bag.Reset();
}

IEVThreader* CLQEventThreaders::Get(const char* name)
{
    if (name == nullptr)
        name = "";
    if (!m_bag)
        m_bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!m_bag)
        return nullptr;
    if (IQXVObject* kept = m_bag->GetObject(name))
        return static_cast<IEVThreader*>(kept);
    // Made with count 0: the bag's reference is the only one, so a failed store frees it.
    RefPtr<IEVThreader> made(IEVThreaderImpl::Create(m_events));
    if (!made)
        return nullptr;
    m_bag->SetObject(name, made.Get());
    // Reading the entry back shows whether the store worked; if it did not, the local reference
    // frees the new threader on return.
    return m_bag->GetObject(name) == made.Get() ? made.Get() : nullptr;
}
