#include <gtest/gtest.h>

#include "BD/IBDResource.h"
#include "BD/IBDResourceRead.h"
#include "include/support/VirtualSlot.h"

// The slot order of the resource table read from a resource package; see note [virtual slots]
// in include/support/VirtualSlot.h.

namespace {

// The 22 operations of IQXVObject and the nine of IBDDataObject.
constexpr int kResourceDataObjectSlots = 31;

TEST(ResourceTableSlotOrderTest, IBDResource)
{
    ExpectSlotOrder<IBDResource>(
        "IBDResource", kResourceDataObjectSlots,
        {
            // Platform name count and name, language name count and name.
            QXV_SLOT(IBDResource, GetPlatformCount),
            QXV_SLOT(IBDResource, GetPlatformName),
            QXV_SLOT(IBDResource, GetLanguageCount),
            QXV_SLOT(IBDResource, GetLanguageName),
            // Category count, remove everything.
            QXV_SLOT(IBDResource, GetCategoryCount),
            QXV_SLOT(IBDResource, RemoveAll),
            // Find a platform, set the platform name count and a platform name; the same for languages.
            QXV_SLOT(IBDResource, FindPlatform),
            QXV_SLOT(IBDResource, SetPlatformCount),
            QXV_SLOT(IBDResource, SetPlatformName),
            QXV_SLOT(IBDResource, FindLanguage),
            QXV_SLOT(IBDResource, SetLanguageCount),
            QXV_SLOT(IBDResource, SetLanguageName),
        });
}

TEST(ResourceTableSlotOrderTest, IBDResourceRead)
{
    ExpectSlotOrder<IBDResourceRead>(
        "IBDResourceRead", kResourceDataObjectSlots + 12,
        {
            QXV_SLOT(IBDResourceRead, FindItemIndex),
            // The four cell lookups: by platform and language, by platform, by language, plain.
            QXV_SLOT(IBDResourceRead, FindCell),
            QXV_SLOT(IBDResourceRead, FindPlatformCell),
            QXV_SLOT(IBDResourceRead, FindLanguageCell),
            QXV_SLOT(IBDResourceRead, FindPlainCell),
            // The category of a name, the item count, an item's name, an item from its object.
            QXV_SLOT(IBDResourceRead, GetCategory),
            QXV_SLOT(IBDResourceRead, SetItemCount),
            QXV_SLOT(IBDResourceRead, SetItemName),
            QXV_SLOT(IBDResourceRead, SetItem),
            QXV_SLOT(IBDResourceRead, FreeItemData),
            QXV_SLOT(IBDResourceRead, SetItemReleaser),
        });
}

} // namespace
