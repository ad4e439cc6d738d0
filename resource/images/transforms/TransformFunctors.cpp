/*
 * Carries each frame of a frame set to the matching single-picture routine, with the parameters
 * held by the functor. Going to those routines, and not to the ones that look at the bitmap's
 * kind, keeps a frame from being walked as a frame set itself.
 */
#include "resource/images/transforms/TransformFunctors.h"

#include "GP/IGPBitmapImpl.h"

// Every frame of the system's frame sets is a bitmap of the system's own classes.

bool itfGray::CTransformGrayer::Apply(IGPBitmap* frame, IGPBitmap** result)
{
    return CLQImageTransformer::GrayPicture(*static_cast<IGPBitmapImpl*>(frame), m_factor, m_effect, result);
}

bool itfEnhancement::CTransformHistogramer::Apply(IGPBitmap* frame, IGPBitmap**)
{
    CLQImageTransformer::EnhancePicture(*static_cast<IGPBitmapImpl*>(frame), m_gray != 0);
    // The frame itself was changed, so there is no new picture for ApplyToFrames to collect.
    return false;
}

bool itfRotate::CTransformRotater::Apply(IGPBitmap* frame, IGPBitmap** result)
{
    return CLQImageTransformer::RotatePicture(*static_cast<IGPBitmapImpl*>(frame), m_rect, m_angle, m_fill,
                                              result);
}

bool itfZoom::CTransformZoomer::Apply(IGPBitmap* frame, IGPBitmap** result)
{
    return CLQImageTransformer::ZoomPicture(*static_cast<IGPBitmapImpl*>(frame), m_rect, m_width, m_height,
                                            result);
}
