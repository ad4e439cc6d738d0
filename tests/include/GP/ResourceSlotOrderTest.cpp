/*
 * Pins the virtual table layout of IGPResource by handing ExpectSlotOrder one list of member
 * functions, in table order, together with the slot where the list begins. Callers reach a virtual
 * function by its slot number, so a declaration that is moved, inserted or removed makes already
 * built callers land on another function, although both sides still compile. The test creates no
 * resource manager and calls none of its operations; only the positions matter. A change to the
 * interface's declaration order therefore has to be matched by the same change in this list.
 */
#include <gtest/gtest.h>

#include "GP/IGPResource.h"
#include "include/support/VirtualSlot.h"

// The slot order of the resource manager; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// One test covers the whole interface because the slots form a single run: a shift near the top
// moves everything below it. The rows are positional, so they can't be sorted or grouped more
// neatly. For example, GetBitmapHandle stands between the bitmap loaders and the vector loaders,
// and VoiceReserved still needs its row, as leaving it out would make each later row expect a slot
// one too low.
TEST(ResourceSlotOrderTest, IGPResource)
{
    // The 22 is the slot of the first row, so 22 inherited slots (0 to 21) come before
    // AddBitmapParser. A row's slot is 22 plus its zero-based place in the list: OpenPackage is
    // the eleventh row, giving 22 + 10 = 32, and LoadBitmap is at 50. The 58 named operations fill
    // slots 22 to 79, which puts the destructor at 80. The four form loaders ending in ToBag take
    // 72 to 75, ahead of their plain counterparts at 76 to 79, so the two groups can't trade
    // places.
    ExpectSlotOrder<IGPResource>("IGPResource", 22,
                                 {
                                     QXV_SLOT(IGPResource, AddBitmapParser),
                                     QXV_SLOT(IGPResource, AddVectorParser),
                                     QXV_SLOT(IGPResource, AddDocumentParser),
                                     QXV_SLOT(IGPResource, AddFormParser),
                                     QXV_SLOT(IGPResource, GetRobot),
                                     QXV_SLOT(IGPResource, CreateParser),
                                     QXV_SLOT(IGPResource, SetPlatform),
                                     QXV_SLOT(IGPResource, SetRootFolder),
                                     QXV_SLOT(IGPResource, SetTheme),
                                     QXV_SLOT(IGPResource, SetLanguage),
                                     QXV_SLOT(IGPResource, OpenPackage),
                                     QXV_SLOT(IGPResource, FindPackage),
                                     QXV_SLOT(IGPResource, GetFont),
                                     QXV_SLOT(IGPResource, GetTempPath),
                                     QXV_SLOT(IGPResource, GetDataPath),
                                     QXV_SLOT(IGPResource, ResolveStringPath),
                                     QXV_SLOT(IGPResource, ResolveBitmapPath),
                                     QXV_SLOT(IGPResource, ResolveVectorPath),
                                     QXV_SLOT(IGPResource, ResolveVoicePath),
                                     QXV_SLOT(IGPResource, ResolveDocumentPath),
                                     QXV_SLOT(IGPResource, ResolveFormPath),
                                     QXV_SLOT(IGPResource, OpenDocumentFile),
                                     QXV_SLOT(IGPResource, LoadMainString),
                                     QXV_SLOT(IGPResource, LoadString),
                                     QXV_SLOT(IGPResource, LoadPackageString),
                                     QXV_SLOT(IGPResource, LoadPackageStringByIndex),
                                     QXV_SLOT(IGPResource, LoadStringArray),
                                     QXV_SLOT(IGPResource, LoadBitmapFromMemory),
                                     QXV_SLOT(IGPResource, LoadBitmap),
                                     QXV_SLOT(IGPResource, LoadPackageBitmap),
                                     QXV_SLOT(IGPResource, LoadPackageBitmapByIndex),
                                     QXV_SLOT(IGPResource, LoadBitmapFromBase64),
                                     QXV_SLOT(IGPResource, CreateBitmapFromPixels),
                                     QXV_SLOT(IGPResource, GetBitmapHandle),
                                     QXV_SLOT(IGPResource, LoadVectorFromMemory),
                                     QXV_SLOT(IGPResource, LoadVector),
                                     QXV_SLOT(IGPResource, LoadPackageVector),
                                     QXV_SLOT(IGPResource, LoadPackageVectorByIndex),
                                     QXV_SLOT(IGPResource, LoadVectorFromBase64),
                                     QXV_SLOT(IGPResource, LoadVoiceFromMemory),
                                     QXV_SLOT(IGPResource, LoadVoice),
                                     QXV_SLOT(IGPResource, LoadPackageVoice),
                                     QXV_SLOT(IGPResource, LoadPackageVoiceByIndex),
                                     QXV_SLOT(IGPResource, LoadVoiceFromBase64),
                                     QXV_SLOT(IGPResource, VoiceReserved),
                                     QXV_SLOT(IGPResource, LoadDocumentFromMemory),
                                     QXV_SLOT(IGPResource, LoadDocument),
                                     QXV_SLOT(IGPResource, LoadPackageDocument),
                                     QXV_SLOT(IGPResource, LoadPackageDocumentByIndex),
                                     QXV_SLOT(IGPResource, LoadDocumentFromBase64),
                                     QXV_SLOT(IGPResource, LoadFormFromMemoryToBag),
                                     QXV_SLOT(IGPResource, LoadFormToBag),
                                     QXV_SLOT(IGPResource, LoadPackageFormToBag),
                                     QXV_SLOT(IGPResource, LoadPackageFormByIndexToBag),
                                     QXV_SLOT(IGPResource, LoadFormFromMemory),
                                     QXV_SLOT(IGPResource, LoadForm),
                                     QXV_SLOT(IGPResource, LoadPackageForm),
                                     QXV_SLOT(IGPResource, LoadPackageFormByIndex),
                                     kDestructorRow,
                                 });
}

} // namespace
