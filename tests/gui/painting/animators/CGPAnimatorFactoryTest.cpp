/*
 * Creates each kind of animator through the factory and checks the settings it starts with. Where
 * the interface does not show a setting, the tests cast down to the implementation class to read
 * it. Objects arrive as raw pointers carrying one reference, and a shared helper both checks and
 * releases it, so it has to be the last use of each object.
 */
#include "gui/painting/animators/CGPAnimatorFactory.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "GP/IGPAnimators.h"
#include "GP/IGPClipper.h"
#include "GP/IGPFader.h"
#include "GP/IGPFlyer.h"
#include "GP/IGPTransformer.h"
#include "common/support/ReferenceCount.h"
#include "gui/painting/animators/CGPClipperBase.h"
#include "gui/painting/animators/CGPFlyers.h"
#include "gui/painting/animators/CGPTransformers.h"

namespace {

// Releases the factory's reference, checking that it was the only one.
void ExpectOneReference(IQXVObject* object)
{
    // A failed ASSERT leaves only this helper, not the calling test. The count is read before
    // Release, since the object is gone once Release returns 0.
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ReferenceCountOf(object), 1);
    EXPECT_EQ(object->Release(), 0);
}

TEST(CGPAnimatorFactoryTest, FadersByMode)
{
    CGPAnimatorFactory factory;
    struct Case
    {
        const char* name;
        IGPFader* fader;
        // The mode shares the clipper's shape bits; a fader shows it through the settings.
        uint8_t mode;
    };
    // All three faders are created while the table is built, and each is released in its own turn
    // of the loop.
    const Case kCases[] = {
        {"even", factory.CreateFader(0, 0), 2},
        {"horizontal", factory.CreateFaderHorz(0, 0), 0},
        {"vertical", factory.CreateFaderVert(0, 0), 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.fader, nullptr);
        // These casts are unchecked at run time, so they hold only while the factory's faders
        // derive from CGPAnimatorXImpl<IGPFader>.
        EXPECT_EQ(static_cast<CGPAnimatorX*>(static_cast<CGPAnimatorXImpl<IGPFader>*>(c.fader))->Mode(),
                  c.mode);
        EXPECT_FALSE(c.fader->IsByPosition());
        ExpectOneReference(c.fader);
    }
}

TEST(CGPAnimatorFactoryTest, ShiftTypesGiveModes)
{
    CGPAnimatorFactory factory;
    // Type and mode are different numberings: type 7 gives mode 2, whereas type 2 gives mode 0, as
    // do 0 and 0xFF.
    const struct
    {
        uint8_t type;
        uint8_t mode;
    } kCases[] = {{1, 1}, {7, 2}, {2, 0}, {0, 0}, {0xFF, 0}};
    for (const auto& c : kCases) {
        // The cast makes the message print a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        IGPTransformer* shift = factory.CreateTransformerTransplate(0, 0, c.type);
        ASSERT_NE(shift, nullptr);
        EXPECT_EQ(static_cast<CGPTransformerTransplate*>(shift)->Mode(), c.mode);
        ExpectOneReference(shift);
    }
    // For a scale, 0xF9 still yields mode 1, so the high bits of the argument do not show up in
    // the mode.
    IGPTransformer* scale = factory.CreateTransformerScale(0, 0, 0xF9);
    EXPECT_EQ(static_cast<CGPTransformerScale*>(scale)->Mode(), 1);
    ExpectOneReference(scale);
    IGPTransformer* zoom = factory.CreateTransformerZoom(0, 0, 2);
    EXPECT_EQ(static_cast<CGPTransformerZoom*>(zoom)->Mode(), 2);
    ExpectOneReference(zoom);
    ExpectOneReference(factory.CreateTransformerRotate(0, 0));
}

TEST(CGPAnimatorFactoryTest, ClippersAndFlyers)
{
    CGPAnimatorFactory factory;
    IGPClipper* circle = factory.CreateClipperEllipse(0, 0, true);
    // Circle and ellipse come from the same call and are told apart by the switch bit alone.
    EXPECT_TRUE(static_cast<CGPClipperBase*>(circle)->HasBit(CGPAnimatorX::kSwitchBit));
    EXPECT_EQ(circle->GetShape(), 0);
    ExpectOneReference(circle);
    IGPClipper* ellipse = factory.CreateClipperEllipse(0, 0, false);
    EXPECT_FALSE(static_cast<CGPClipperBase*>(ellipse)->HasBit(CGPAnimatorX::kSwitchBit));
    ExpectOneReference(ellipse);
    ExpectOneReference(factory.CreateClipperHorz(0, 0));
    ExpectOneReference(factory.CreateClipperVert(0, 0));
    ExpectOneReference(factory.CreateClipperHorzVert(0, 0));
    ExpectOneReference(factory.CreateAnimators());

    // The angle flyer takes its degrees first, so 1 and 2 are direction and curve for all four and
    // one loop can check them.
    IGPFlyer* flyers[] = {factory.CreateFlyerHorz(1, 2), factory.CreateFlyerVert(1, 2),
                          factory.CreateFlyerHorzVert(1, 2), factory.CreateFlyerAngle(45, 1, 2)};
    for (IGPFlyer* flyer : flyers) {
        ASSERT_NE(flyer, nullptr);
        EXPECT_TRUE(flyer->IsBounce());
        EXPECT_EQ(flyer->GetDirection(), 1);
        EXPECT_EQ(flyer->GetCurve(), 2);
        EXPECT_EQ(flyer->GetPlace()->GetKind(), 3);
        ExpectOneReference(flyer);
    }
}

TEST(CGPAnimatorFactoryTest, FlyerAnglesTurnModulo360)
{
    CGPAnimatorFactory factory;
    // The remainder keeps the sign of the input, so -30 stays negative instead of becoming 330. At
    // the ends of int16_t, 91 full turns make 32760, which leaves -8 for -32768 and 7 for 32767.
    const struct
    {
        int16_t degrees;
        double radians;
    } kCases[] = {{-30, -0.5236},
                  {370, 10 * 3.1415926535898 / 180},
                  {0, 0},
                  {-32768, -8 * 3.1415926535898 / 180},
                  {32767, 7 * 3.1415926535898 / 180}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.degrees);
        IGPFlyer* flyer = factory.CreateFlyerAngle(c.degrees, 0, 0);
        // The tolerance covers the expected -0.5236, which is rounded to four places.
        EXPECT_NEAR(static_cast<CGPFlyerAngle*>(flyer)->GetRadians(), c.radians, 1e-4);
        ExpectOneReference(flyer);
    }
}

} // namespace
