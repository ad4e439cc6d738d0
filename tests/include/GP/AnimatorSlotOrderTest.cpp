/*
 * Pins the vtable layout of the animator factory and of the animator interfaces, which build on
 * one another. The first slots form a chain: the common animator operations start at 22, the next
 * level at 28, and the flyer, clipper, fader and transformer at 38. Each start is the previous
 * start plus the number of rows before it, so a method added at one level means new start numbers
 * for the levels above it. The factory stands outside the chain and starts at 0.
 */
#include <gtest/gtest.h>

#include "GP/IGPAnimator.h"
#include "GP/IGPAnimatorFactory.h"
#include "GP/IGPAnimatorX.h"
#include "GP/IGPAnimators.h"
#include "GP/IGPClipper.h"
#include "GP/IGPFader.h"
#include "GP/IGPFlyer.h"
#include "GP/IGPTransformer.h"
#include "include/support/VirtualSlot.h"

// The slot order of the animator factory and the animators it makes; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(AnimatorSlotOrderTest, IGPAnimatorFactory)
{
    // The sixteen create methods fill slots 0 to 15, grouped as the container, flyers, clippers,
    // faders and transformers, with the destructor row after them. A new kind of flyer declared
    // next to its siblings would shift the clippers, faders and transformers, so only a place
    // after the existing creators keeps their slots.
    ExpectSlotOrder<IGPAnimatorFactory>("IGPAnimatorFactory", 0,
                                        {
                                            QXV_SLOT(IGPAnimatorFactory, CreateAnimators),
                                            QXV_SLOT(IGPAnimatorFactory, CreateFlyerHorz),
                                            QXV_SLOT(IGPAnimatorFactory, CreateFlyerVert),
                                            QXV_SLOT(IGPAnimatorFactory, CreateFlyerHorzVert),
                                            QXV_SLOT(IGPAnimatorFactory, CreateFlyerAngle),
                                            QXV_SLOT(IGPAnimatorFactory, CreateClipperHorz),
                                            QXV_SLOT(IGPAnimatorFactory, CreateClipperVert),
                                            QXV_SLOT(IGPAnimatorFactory, CreateClipperHorzVert),
                                            QXV_SLOT(IGPAnimatorFactory, CreateClipperEllipse),
                                            QXV_SLOT(IGPAnimatorFactory, CreateFader),
                                            QXV_SLOT(IGPAnimatorFactory, CreateFaderHorz),
                                            QXV_SLOT(IGPAnimatorFactory, CreateFaderVert),
                                            QXV_SLOT(IGPAnimatorFactory, CreateTransformerTransplate),
                                            QXV_SLOT(IGPAnimatorFactory, CreateTransformerScale),
                                            QXV_SLOT(IGPAnimatorFactory, CreateTransformerZoom),
                                            QXV_SLOT(IGPAnimatorFactory, CreateTransformerRotate),
                                            kDestructorRow,
                                        });
}

TEST(AnimatorSlotOrderTest, IGPAnimator)
{
    // Six rows from 22 end with IsFinished at 27, so the next level begins at 22 + 6 = 28. There
    // is no destructor row, and slot 28 goes straight to the first method of the next level.
    ExpectSlotOrder<IGPAnimator>("IGPAnimator", 22,
                                 {
                                     QXV_SLOT(IGPAnimator, Arrange),
                                     QXV_SLOT(IGPAnimator, BeginDraw),
                                     QXV_SLOT(IGPAnimator, EndDraw),
                                     QXV_SLOT(IGPAnimator, Reapply),
                                     QXV_SLOT(IGPAnimator, Unapply),
                                     QXV_SLOT(IGPAnimator, IsFinished),
                                 });
}

TEST(AnimatorSlotOrderTest, IGPAnimatorX)
{
    // Five get and set pairs, the getter first in each, take slots 28 to 37: GetFrameCount is 32
    // and SetFrameCount 33. The ten rows give the start of the next level, 28 + 10 = 38.
    ExpectSlotOrder<IGPAnimatorX>("IGPAnimatorX", 28,
                                  {
                                      QXV_SLOT(IGPAnimatorX, GetDirection),
                                      QXV_SLOT(IGPAnimatorX, SetDirection),
                                      QXV_SLOT(IGPAnimatorX, GetCurve),
                                      QXV_SLOT(IGPAnimatorX, SetCurve),
                                      QXV_SLOT(IGPAnimatorX, GetFrameCount),
                                      QXV_SLOT(IGPAnimatorX, SetFrameCount),
                                      QXV_SLOT(IGPAnimatorX, GetRepeatCount),
                                      QXV_SLOT(IGPAnimatorX, SetRepeatCount),
                                      QXV_SLOT(IGPAnimatorX, GetStart),
                                      QXV_SLOT(IGPAnimatorX, SetStart),
                                  });
}

TEST(AnimatorSlotOrderTest, IGPAnimators)
{
    // Starts at 28 like IGPAnimatorX, so slot 28 is Add here and GetDirection there. The two are
    // separate branches, and a pointer to one must not be used as the other.
    ExpectSlotOrder<IGPAnimators>("IGPAnimators", 28,
                                  {
                                      QXV_SLOT(IGPAnimators, Add),
                                      QXV_SLOT(IGPAnimators, Remove),
                                  });
}

TEST(AnimatorSlotOrderTest, IGPFlyer)
{
    // GetPlace is slot 38 and ComputePosition 41. The clipper, fader and transformer reuse the
    // same numbers from 38 on for their own methods.
    ExpectSlotOrder<IGPFlyer>("IGPFlyer", 38,
                              {
                                  QXV_SLOT(IGPFlyer, GetPlace),
                                  QXV_SLOT(IGPFlyer, IsBounce),
                                  QXV_SLOT(IGPFlyer, SetBounce),
                                  QXV_SLOT(IGPFlyer, ComputePosition),
                              });
}

TEST(AnimatorSlotOrderTest, IGPClipper)
{
    // ComputeClip is slot 40, where the flyer has SetBounce, so a call needs the right interface
    // type.
    ExpectSlotOrder<IGPClipper>("IGPClipper", 38,
                                {
                                    QXV_SLOT(IGPClipper, GetShape),
                                    QXV_SLOT(IGPClipper, SetShape),
                                    QXV_SLOT(IGPClipper, ComputeClip),
                                });
}

TEST(AnimatorSlotOrderTest, IGPFader)
{
    // Two rows, at 38 and 39, follow the 38 slots counted before them.
    ExpectSlotOrder<IGPFader>("IGPFader", 38,
                              {
                                  QXV_SLOT(IGPFader, IsByPosition),
                                  QXV_SLOT(IGPFader, SetByPosition),
                              });
}

TEST(AnimatorSlotOrderTest, IGPTransformer)
{
    // The list is empty because no method is named beyond the first 38 slots. An operation added
    // to this interface would get its row here, at slot 38.
    ExpectSlotOrder<IGPTransformer>("IGPTransformer", 38, {});
}

} // namespace
