/*
 * Creates the bag on first access, for a lookup as well as a store, and reuses it afterwards.
 */
#include "common/values/LQLazyBag.h"

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"

namespace {

IBDPropBag* EnsureBag(IBDPropBag** bag)
{
    if (bag == nullptr)
        return nullptr;
    // Leak gives up the reference without releasing it, so the variable now owns it.
    if (*bag == nullptr)
        *bag = MakeRef<CLQBDPropBag>(CaseFold::Off).Leak();
    return *bag;
}

} // namespace

IQXVObject* LazyBagGetObject(IBDPropBag** bag, const char* name)
{
    IBDPropBag* made = EnsureBag(bag);
    return made != nullptr ? made->GetObject(name) : nullptr;
}

void LazyBagSetObject(IBDPropBag** bag, const char* name, IQXVObject* object)
{
    if (IBDPropBag* made = EnsureBag(bag))
        made->SetObject(name, object);
}
