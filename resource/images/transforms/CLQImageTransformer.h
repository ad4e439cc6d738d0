#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

class CLQHistogramStrategy;
class IGPBitmap;
class IGPBitmapImpl;

// The image operations behind IGPBitmapHandle: one routine per operation for a single
// picture, and a frame walker that runs a per-frame functor over a frame set. Rotation,
// scaling and gray conversion make new pictures and leave the source as it is; enhancement
// changes the picture in place. A result variable keeps its value whenever the answer is
// false. A picture of this library is read through its own pixel buffer, which gives what
// its pixel operations give; any other bitmap through those operations.
class CLQImageTransformer
{
public:
    // A per-frame operation holding its parameters; lives on the caller's stack for one call.
    class CTransformFunctor
    {
    public:
        // result receives the new picture (one reference), or nothing.
        virtual bool Apply(IGPBitmap* frame, IGPBitmap** result) = 0;

    protected:
        ~CTransformFunctor() = default;
    };

    // Each answers by the bitmap's kind: a single picture directly, a frame set frame by frame
    // into a new frame set.
    static bool Gray(IGPBitmapImpl& bitmap, int8_t factor, uint8_t effect, IGPBitmap** result);
    static bool Rotate(IGPBitmapImpl& bitmap, const CGPRect& rect, float angle, uint32_t fill,
                       IGPBitmap** result);
    static bool Zoom(IGPBitmapImpl& bitmap, const CGPRect& rect, int32_t width, int32_t height,
                     IGPBitmap** result);
    static void Enhance(IGPBitmapImpl& bitmap, bool gray);

    // Runs the functor on every frame; with a result variable, the frames it made go into a
    // new frame set, and no frame made answers false. Without one the answer is true.
    static bool ApplyToFrames(IGPBitmapImpl& bitmap, CTransformFunctor& functor, IGPBitmap** result);
    // The histogram pass over the bitmap's bounds; the remapped pixels go to the same places
    // of the target (the bitmap itself when null). Nothing changes for empty bounds or when
    // the strategy accepts no pixel.
    static void EqualizeHistogram(IGPBitmapImpl& bitmap, CLQHistogramStrategy& strategy,
                                  IGPBitmapImpl* target);

    // The single-picture routines.
    static bool GrayPicture(IGPBitmapImpl& bitmap, int8_t factor, uint8_t effect, IGPBitmap** result);
    static bool RotatePicture(IGPBitmapImpl& bitmap, const CGPRect& rect, float angle, uint32_t fill,
                              IGPBitmap** result);
    static bool ZoomPicture(IGPBitmapImpl& bitmap, const CGPRect& rect, int32_t width, int32_t height,
                            IGPBitmap** result);
    static void EnhancePicture(IGPBitmapImpl& bitmap, bool gray);
};
