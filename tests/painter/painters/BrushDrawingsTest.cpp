/*
 * Checks the two brush drawings, one holding an image and one holding a painter, mainly through
 * the shared IGPBrushDrawing interface. Draws go to a SpySurface that logs each call as text, so
 * the expected results are strings holding image addresses, coordinates and the opacity. The fake
 * bitmap and vector supply sizes and identities, while a logging painter shows what the painter
 * drawing hands on. Reference counts start from the last constructor argument, so the tests pair a
 * start of 1 with Adopt and handle other starts through raw pointers. The pen style test at the
 * end stands apart and uses no surface.
 */
#include <string>

#include "GP/PainterContext.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQRefCount.h"
#include "common/object/RefPtr.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/painting/support/SpySurface.h"
#include "painter/painters/CGPSimplePenStyle.h"
#include "painter/painters/CLQBrushDrawingImage.h"
#include "painter/painters/CLQBrushDrawingPainter.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// An object kept for good on purpose is not a leak.
void IgnoreLastingObject(const void* object)
{
#if defined(__SANITIZE_ADDRESS__)
    // Tells the leak checker to pass over this one object; other leaks in the run are still
    // reported.
    __lsan_ignore_object(object);
#else
    // The cast uses the parameter, which would otherwise cause an unused-parameter warning in
    // builds without the address sanitizer.
    static_cast<void>(object);
#endif
}

using Calls = SpySurface::Calls;

// DrawAt must become the DrawBitmap1 or DrawVector1 call, and DrawInRect the DrawBitmap3 or
// DrawVector3 call that also carries the 128 given to the constructor.
TEST(CLQBrushDrawingImageTest, DrawsThroughTheHandierOrByTheImagesType)
{
    auto bitmap = RefPtr<FakeBitmap>::Adopt(new FakeBitmap("IGPBitmap"));
    auto vector = RefPtr<FakeVector>::Adopt(new FakeVector("IGPVector"));
    bitmap->width = 12;
    bitmap->height = 7;
    // The text is made from the IGPImage pointer because a cast to a base class may change the
    // address, and the log must match character for character.
    const std::string b = SpySurface::Ptr(static_cast<IGPImage*>(bitmap.Get()));
    const std::string v = SpySurface::Ptr(static_cast<IGPImage*>(vector.Get()));
    const CGPRect rect(1, 2, 30, 40);
    const struct
    {
        const char* name;
        IGPImage* image;
        bool handier;
        Calls drawn;
    } kCases[] = {
        {"bitmap, no handier",
         bitmap.Get(),
         false,
         {"DrawBitmap1 " + b + ",5,6,0", "DrawBitmap3 " + b + ",(1,2,30,40),128,null,0"}},
        {"vector, no handier",
         vector.Get(),
         false,
         {"DrawVector1 " + v + ",5,6", "DrawVector3 " + v + ",(1,2,30,40),128"}},
        // The spy's handier turns its image draws into the same surface calls.
        {"bitmap, handier",
         bitmap.Get(),
         true,
         {"DrawBitmap1 " + b + ",5,6,0", "DrawBitmap3 " + b + ",(1,2,30,40),128,null,0"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The drawing starts with a count of 1, and that is the reference the RefPtr adopts.
        RefPtr<IGPBrushDrawing> drawing =
            RefPtr<IGPBrushDrawing>::Adopt(new CLQBrushDrawingImage(c.image, 128, 1));
        SpySurface spy;
        spy.offersHandier = c.handier;
        drawing->DrawAt(&spy, 5, 6);
        drawing->DrawInRect(&spy, &rect);
        EXPECT_EQ(spy.calls, c.drawn);
    }
}

TEST(CLQBrushDrawingImageTest, KeepsItsImageAndAnswersItsSize)
{
    auto bitmap = RefPtr<FakeBitmap>::Adopt(new FakeBitmap("IGPBitmap"));
    bitmap->width = 12;
    bitmap->height = 7;
    RefPtr<IGPBrushDrawing> drawing =
        RefPtr<IGPBrushDrawing>::Adopt(new CLQBrushDrawingImage(bitmap.Get(), 9, 1));
    // After the Reset, the reference taken by the drawing is what keeps the bitmap alive. Reading
    // kept->width below therefore depends on the constructor having taken one.
    FakeBitmap* kept = bitmap.Get();
    bitmap.Reset();
    // Starting at -1 shows that GetSize wrote both values, even with no surface to measure on.
    int width = -1, height = -1;
    drawing->GetSize(nullptr, &width, &height);
    EXPECT_EQ(width, kept->width);
    EXPECT_EQ(height, 7);
    // 200 does not fit a signed 8-bit value and would come back as -56 if it were narrowed to one.
    drawing->SetFlag(200);
    EXPECT_EQ(drawing->GetFlag(), 200);

    // A drawing without an image is valid. Its size is 0 by 0, and GetSize must write those zeros
    // over the 12 and 7 left from the calls above.
    RefPtr<IGPBrushDrawing> empty = RefPtr<IGPBrushDrawing>::Adopt(new CLQBrushDrawingImage(nullptr, 0, 1));
    empty->GetSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // One spy serves the missing image and the missing rectangle, so a single check on its log
    // covers them. The call with a null surface has nowhere to log and only has to return.
    SpySurface spy;
    const CGPRect rect(0, 0, 5, 5);
    empty->DrawAt(&spy, 0, 0);
    empty->DrawInRect(&spy, &rect);
    drawing->DrawAt(nullptr, 0, 0);
    drawing->DrawInRect(&spy, nullptr);
    EXPECT_TRUE(spy.calls.empty());
}

TEST(CLQBrushDrawingImageTest, CountsFromTheGivenCount)
{
    // A count of 0 holds no reference to adopt, hence the raw pointer. AddRef makes the first
    // reference and Release gives it back, after which the pointer must not be used.
    auto* drawing = new CLQBrushDrawingImage(nullptr, 0, 0);
    drawing->AddRef();
    EXPECT_EQ(drawing->GetCount(), 1u);
    EXPECT_EQ(drawing->Release(), 0);

    // A count at the ceiling never changes: the drawing lives until the process ends.
    auto* lasting = new CLQBrushDrawingPainter(nullptr, CLQRefCount::kCeiling);
    IgnoreLastingObject(lasting);
    lasting->AddRef();
    EXPECT_EQ(lasting->GetCount(), CLQRefCount::kCeiling);
    // Release answers 1, not the count, to say that the object is still alive.
    EXPECT_EQ(lasting->Release(), 1);
    EXPECT_EQ(lasting->GetCount(), CLQRefCount::kCeiling);
}

// A painter that logs its measures and draws.
class MeasuredTestPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    MeasuredTestPainter() : CLQPainterImpl("measured", "measured") {}
    // Logs whether a context came along, since the drawing is expected to measure with a null one.
    void Measure(IGPSurface*, int* width, int* height, PainterContext* context) override
    {
        log.push_back(context == nullptr ? "Measure null" : "Measure context");
        *width = 30;
        *height = 12;
    }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        // Only a context that exists and has nothing set counts as empty. A null context is logged
        // as " filled", so " empty" in the expected log also proves that the painter received a
        // real context.
        const bool empty = context != nullptr && context->widget == nullptr && context->state == nullptr &&
                           context->item == nullptr && context->params == nullptr && context->flags == 0;
        log.push_back("Draw (" + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                      std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ")" +
                      (empty ? " empty" : " filled"));
    }
    std::vector<std::string> log;
};

// Two GetSize calls leave one "Measure null" in the log, so the size is kept after the first.
// DrawAt then builds its rectangle from that size: 4 + 30 = 34 and 5 + 12 = 17. DrawInRect passes
// its rectangle on unchanged. SetFlag has no effect here, unlike on the image drawing.
TEST(CLQBrushDrawingPainterTest, MeasuresOnceAndDrawsWithAnEmptyContext)
{
    // Declared before the drawing, so it is destroyed after the drawing that points to it.
    MeasuredTestPainter painter;
    RefPtr<IGPBrushDrawing> drawing = RefPtr<IGPBrushDrawing>::Adopt(new CLQBrushDrawingPainter(&painter, 1));
    SpySurface spy;
    int width = 0, height = 0;
    drawing->GetSize(&spy, &width, &height);
    drawing->GetSize(&spy, &width, &height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 12);
    drawing->DrawAt(&spy, 4, 5);
    const CGPRect rect(1, 2, 3, 4);
    drawing->DrawInRect(&spy, &rect);
    EXPECT_EQ(painter.log,
              (std::vector<std::string>{"Measure null", "Draw (4,5,34,17) empty", "Draw (1,2,3,4) empty"}));
    EXPECT_EQ(drawing->GetFlag(), 0);
    drawing->SetFlag(1);
    EXPECT_EQ(drawing->GetFlag(), 0);
}

TEST(CGPSimplePenStyleTest, FillsOnlyAnUnsetPen)
{
    RefPtr<CGPSimplePenStyle> style = RefPtr<CGPSimplePenStyle>::Adopt(new CGPSimplePenStyle);
    style->GetNormalPen()->Set(4, 3, 0xFF00FF00, 1);
    EXPECT_EQ(style->GetPenVariant(), style->GetNormalPen());
    CGPPen unset;
    // Style 0 is what marks a pen as unset. The width of 9 and the colour are replaced too,
    // although they hold values.
    unset.Set(0, 9, 0xFF123456, 0);
    style->ApplyDefault(&unset);
    EXPECT_EQ(unset.style, 4);
    EXPECT_EQ(unset.width, 3);
    EXPECT_EQ(unset.color, 0xFF00FF00u);
    EXPECT_EQ(unset.endCap, 1);
    CGPPen set;
    set.Set(2, 9, 0xFF123456, 0);
    // With style 2 the pen counts as set, so none of its fields may change.
    style->ApplyForState(nullptr, &set);
    EXPECT_EQ(set.style, 2);
    EXPECT_EQ(set.width, 9);
    EXPECT_EQ(set.color, 0xFF123456u);
    // A null pen must be ignored.
    style->ApplyDefault(nullptr);
    RefPtr<CGPSimplePenStyle> fresh = RefPtr<CGPSimplePenStyle>::Adopt(new CGPSimplePenStyle);
    EXPECT_EQ(fresh->GetNormalPen()->style, 1);
    EXPECT_EQ(fresh->GetNormalPen()->width, 1);
    EXPECT_EQ(fresh->GetNormalPen()->color, 0u);
}

} // namespace
