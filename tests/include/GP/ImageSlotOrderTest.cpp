/*
 * Pins the vtable layout of the picture interfaces. The start numbers chain together: images begin
 * at 31, bitmaps and vector pictures both at 45, and the bitmap implementation at 57, each start
 * being the earlier one plus the rows listed there. A method added to the image interface
 * therefore shifts the bitmap, its implementation and the vector picture at once. The bitmap hook
 * starts at 22 and the set of image operations at 0, both outside that chain.
 */
#include <gtest/gtest.h>

#include "GP/IGPBitmap.h"
#include "GP/IGPBitmapHandle.h"
#include "GP/IGPBitmapHook.h"
#include "GP/IGPBitmapImpl.h"
#include "GP/IGPImage.h"
#include "GP/IGPVector.h"
#include "include/support/VirtualSlot.h"

// The slot order of images, bitmaps, vector pictures and the image operations; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(ImageSlotOrderTest, IGPImage)
{
    // Fourteen rows from 31 end with SetName at 44, so the next level starts at 31 + 14 = 45.
    ExpectSlotOrder<IGPImage>("IGPImage", 31,
                              {
                                  QXV_SLOT(IGPImage, GetWidth),
                                  QXV_SLOT(IGPImage, GetHeight),
                                  QXV_SLOT(IGPImage, GetTag),
                                  QXV_SLOT(IGPImage, SetTag),
                                  QXV_SLOT(IGPImage, GetDelay),
                                  QXV_SLOT(IGPImage, SetDelay),
                                  QXV_SLOT(IGPImage, HasAlpha),
                                  QXV_SLOT(IGPImage, SetHasAlpha),
                                  QXV_SLOT(IGPImage, GetImageCount),
                                  QXV_SLOT(IGPImage, GetFrame),
                                  QXV_SLOT(IGPImage, SelectFrame),
                                  QXV_SLOT(IGPImage, ClearFrames),
                                  QXV_SLOT(IGPImage, GetName),
                                  QXV_SLOT(IGPImage, SetName),
                              });
}

// Reserved1 and Reserved2 hold real positions and must stay, although their names say nothing of
// their use.
TEST(ImageSlotOrderTest, IGPBitmap)
{
    // Twelve rows fill slots 45 to 56, and the implementation goes on at 57. Reserved1 is 50 and
    // Reserved2 is 55; without the first, SetTransparentColor would fall from 51 to 50 and
    // ApplyMask from 52 to 51.
    ExpectSlotOrder<IGPBitmap>("IGPBitmap", 45,
                               {
                                   QXV_SLOT(IGPBitmap, GetPixels),
                                   QXV_SLOT(IGPBitmap, CopyPixels),
                                   QXV_SLOT(IGPBitmap, CreateSubBitmap),
                                   QXV_SLOT(IGPBitmap, SamplePixel),
                                   QXV_SLOT(IGPBitmap, GetPixel),
                                   QXV_SLOT(IGPBitmap, Reserved1),
                                   QXV_SLOT(IGPBitmap, SetTransparentColor),
                                   QXV_SLOT(IGPBitmap, ApplyMask),
                                   QXV_SLOT(IGPBitmap, GetIgnoreAlpha),
                                   QXV_SLOT(IGPBitmap, SetIgnoreAlpha),
                                   QXV_SLOT(IGPBitmap, Reserved2),
                                   QXV_SLOT(IGPBitmap, Reset),
                               });
}

TEST(ImageSlotOrderTest, IGPBitmapImplAndHook)
{
    // GetFrameCount to SetPixel take slots 57 to 60, straight after Reset at 56 in IGPBitmap.
    ExpectSlotOrder<IGPBitmapImpl>("IGPBitmapImpl", 57,
                                   {
                                       QXV_SLOT(IGPBitmapImpl, GetFrameCount),
                                       QXV_SLOT(IGPBitmapImpl, GetBounds),
                                       QXV_SLOT(IGPBitmapImpl, GetPixelRGBA),
                                       QXV_SLOT(IGPBitmapImpl, SetPixel),
                                   });
    // The hook does not continue the bitmap's table: AdjustSize is 22 and AcceptPixel 23.
    ExpectSlotOrder<IGPBitmapHook>("IGPBitmapHook", 22,
                                   {
                                       QXV_SLOT(IGPBitmapHook, AdjustSize),
                                       QXV_SLOT(IGPBitmapHook, AcceptPixel),
                                   });
}

TEST(ImageSlotOrderTest, IGPVector)
{
    // Slots 45 to 49 overlap the bitmap's: 45 is GetBounds here but GetPixels there, so the
    // picture's kind must be known before a call past slot 44.
    ExpectSlotOrder<IGPVector>("IGPVector", 45,
                               {
                                   QXV_SLOT(IGPVector, GetBounds),
                                   QXV_SLOT(IGPVector, SetBounds),
                                   QXV_SLOT(IGPVector, GetFirstItem),
                                   QXV_SLOT(IGPVector, AddItem),
                                   QXV_SLOT(IGPVector, RemoveItem),
                               });
}

// The odd operations work on a rectangle of the bitmap, the even ones on the whole picture;
// the last answers nothing.
TEST(ImageSlotOrderTest, IGPBitmapHandle)
{
    // Rotate, RotateDegrees and Zoom are overloaded, and a bare name would not say which overload
    // is meant, so these rows spell out the signature. A changed parameter list stops the row from
    // compiling. The comment above counts from one while slots count from zero: the rectangle
    // forms of these three are slots 0, 2, 4 and 6, the whole-picture forms 1, 3, 5 and 7. Zoom
    // has four overloads, two taking a CGPPoint (4 and 5) and two taking a pair of integers (6 and
    // 7). Gray and Enhance follow at 8 and 9.
    ExpectSlotOrder<IGPBitmapHandle>(
        "IGPBitmapHandle", 0,
        {
            QXV_SLOT_OF(IGPBitmapHandle, Rotate,
                        bool(IGPBitmap*, const CGPRect&, float, uint32_t, IGPBitmap**)),
            QXV_SLOT_OF(IGPBitmapHandle, Rotate, bool(IGPBitmap*, float, uint32_t, IGPBitmap**)),
            QXV_SLOT_OF(IGPBitmapHandle, RotateDegrees,
                        bool(IGPBitmap*, const CGPRect&, int16_t, uint8_t, uint32_t, IGPBitmap**)),
            QXV_SLOT_OF(IGPBitmapHandle, RotateDegrees,
                        bool(IGPBitmap*, int16_t, uint8_t, uint32_t, IGPBitmap**)),
            QXV_SLOT_OF(IGPBitmapHandle, Zoom,
                        bool(IGPBitmap*, const CGPRect&, const CGPPoint&, IGPBitmap**)),
            QXV_SLOT_OF(IGPBitmapHandle, Zoom, bool(IGPBitmap*, const CGPPoint&, IGPBitmap**)),
            QXV_SLOT_OF(IGPBitmapHandle, Zoom,
                        bool(IGPBitmap*, const CGPRect&, int32_t, int32_t, IGPBitmap**)),
            QXV_SLOT_OF(IGPBitmapHandle, Zoom, bool(IGPBitmap*, int32_t, int32_t, IGPBitmap**)),
            QXV_SLOT(IGPBitmapHandle, Gray),
            QXV_SLOT(IGPBitmapHandle, Enhance),
        });
}

} // namespace
