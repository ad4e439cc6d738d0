/*
 * Checks the element controls, from pages and pictures to the media player, both by interface
 * calls and by method and property name. Doubles replace the resource manager, the image
 * operations, painters and frames and log what reaches them, so a test can compare what a control
 * asked for with what it shows. Many tests pass extreme integers, nulls or unfit arguments and
 * then check that the earlier state survived. The resource manager is state shared through the
 * toolkit, so the fixture takes it off after each test.
 */
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "GP/IGPBitmapHandle.h"
#include "GP/IGPSitterIn.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAnchoret.h"
#include "QUI/IQuiLink.h"
#include "QUI/IQuiMediaPlayer.h"
#include "QUI/IQuiModular.h"
#include "QUI/IQuiPages.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiSection.h"
#include "QUI/IQuiSeparator.h"
#include "QUI/IQuiShape.h"
#include "QUI/IQuiSitter.h"
#include "common/object/MakeRef.h"
#include "gui/controls/elements/CQuiModular.h"
#include "gui/controls/elements/CQuiShape.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/CLQImagePile.h"
#include "gui/layouts/elements/CLQImage.h"
#include "gui/layouts/elements/CLQSeparator.h"
#include "gui/layouts/elements/CLQSitterIn.h"
#include "gui/layouts/elements/ElementDoubles.h"
#include "gui/layouts/link/CLKLayoutLink.h"
#include "gui/layouts/pages/CLKLayoutPages.h"
#include "gui/painting/support/MirroringSurface.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/keywords/KeywordParsers.h"
#include "gui/toolkit/object/NullResource.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using Counter = CLQModular<RecordingTextEngine>;

// A picture of a size and a name that keeps the name it is given.
class NamedBitmap final : public FakeBitmap
{
public:
    NamedBitmap(int bitmapWidth, int bitmapHeight) : FakeBitmap("IGPBitmap")
    {
        width = bitmapWidth;
        height = bitmapHeight;
    }
    // The pointer belongs to m_name and holds only until the next SetName.
    const char* GetName() override { return m_name.c_str(); }
    // A null name is stored as an empty one, because building a std::string from a null pointer is
    // undefined.
    void SetName(const char* name) override { m_name = name != nullptr ? name : ""; }

private:
    std::string m_name;
};

// Image operations that record what they are asked and make a picture of the size the
// operation gives: the source's for a turn or a grey copy, the asked one for a zoom.
class RecordingBitmapHandle final : public IGPBitmapHandle
{
public:
    // The overloads that return false here make nothing and leave no entry in asked. A control
    // that used one of them would show no picture, and the expected log would not match.
    bool Rotate(IGPBitmap*, const CGPRect&, float, uint32_t, IGPBitmap**) override { return false; }
    bool Rotate(IGPBitmap*, float, uint32_t, IGPBitmap**) override { return false; }
    bool RotateDegrees(IGPBitmap*, const CGPRect&, int16_t, uint8_t, uint32_t, IGPBitmap**) override
    {
        return false;
    }
    bool RotateDegrees(IGPBitmap* bitmap, int16_t degrees, uint8_t reverse, uint32_t,
                       IGPBitmap** result) override
    {
        // The arguments are logged as they arrive, after the control has narrowed them, so a test
        // can see the reduced angle and not just the result.
        asked.push_back("rotate " + std::to_string(degrees) + " " + std::to_string(reverse));
        // The size is the source's even for a quarter turn: width and height are not exchanged.
        return Make(bitmap->GetWidth(), bitmap->GetHeight(), result);
    }
    bool Zoom(IGPBitmap*, const CGPRect&, const CGPPoint&, IGPBitmap**) override { return false; }
    bool Zoom(IGPBitmap*, const CGPPoint&, IGPBitmap**) override { return false; }
    bool Zoom(IGPBitmap*, const CGPRect&, int32_t, int32_t, IGPBitmap**) override { return false; }
    // Sizes below 1 are refused, as the image registry refuses them.
    bool Zoom(IGPBitmap*, int32_t width, int32_t height, IGPBitmap** result) override
    {
        // Logged before the size check, so a refused zoom still appears in asked and can be told
        // from a request that was never sent.
        asked.push_back("zoom " + std::to_string(width) + " " + std::to_string(height));
        // The order of the tests matters: Make runs only for sizes of at least 1, so a refused
        // zoom creates nothing and does not write to result.
        return width >= 1 && height >= 1 && Make(width, height, result);
    }
    bool Gray(IGPBitmap* bitmap, int8_t factor, uint32_t effect, IGPBitmap** result) override
    {
        // to_string has no overload for int8_t; the factor is promoted to int and logged as a
        // number, not as a character.
        asked.push_back("gray " + std::to_string(factor) + " " + std::to_string(effect));
        return Make(bitmap->GetWidth(), bitmap->GetHeight(), result);
    }
    void Enhance(IGPBitmap*, uint8_t) override {}

    std::vector<std::string> asked;

private:
    // The new picture's first reference passes to the caller through result, which has to release
    // it.
    static bool Make(int width, int height, IGPBitmap** result)
    {
        *result = new NamedBitmap(width, height);
        return true;
    }
};

// A resource manager that holds bitmaps and vector drawings by name and answers the
// recording image operations; it records the names it is asked to load.
class PictureResource final : public NullResource
{
public:
    IGPBitmap* LoadBitmap(const char* name, bool mustBeValid, IGPBitmapHook* readerOption) override
    {
        // The word "flagged" appears if either optional argument is set. A plain "bitmap name" in
        // an expected list thus also states that the control passed neither.
        loads.push_back(std::string("bitmap ") + name + (mustBeValid || readerOption != 0 ? " flagged" : ""));
        const auto found = bitmaps.find(name);
        if (found == bitmaps.end())
            return nullptr;
        // The caller gets a reference of its own and the map keeps the other, so a picture can be
        // loaded repeatedly and compared with the map's entry afterwards.
        found->second->AddRef();
        return found->second.Get();
    }
    IGPVector* LoadVector(const char* name) override
    {
        // Logged before the lookup, as for bitmaps, so names that are not found show up in loads
        // too.
        loads.push_back(std::string("vector ") + name);
        const auto found = vectors.find(name);
        if (found == vectors.end())
            return nullptr;
        found->second->AddRef();
        return found->second.Get();
    }
    // A member's address, handed out without a reference: it is valid just as long as this
    // manager.
    IGPBitmapHandle* GetBitmapHandle() override { return &handle; }

    std::map<std::string, RefPtr<IGPBitmap>> bitmaps;
    std::map<std::string, RefPtr<IGPVector>> vectors;
    std::vector<std::string> loads;
    RecordingBitmapHandle handle;
};

// Adopt takes over the reference the new object starts with; taking another one here would leave
// the picture alive for good.
RefPtr<IGPBitmap> MakeBitmap(int width, int height)
{
    return RefPtr<IGPBitmap>::Adopt(new NamedBitmap(width, height));
}

// A "page" painter of 100 x 60 pages with margins of 10, which logs "page<n>" for each
// page background it draws.
class PageLogPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    PageLogPainter() : CLQPainterImpl("page", "page") {}

    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        // A cover is left out of pages but its rectangle is still recorded below, so the two lists
        // need not have the same length or matching indexes.
        if (!context->params->GetBool("cover"))
            pages.push_back("page" + std::to_string(context->params->GetInt("page_no")));
        rects.push_back(*rect);
    }
    void Measure(IGPSurface*, int* width, int* height, PainterContext*) override
    {
        *width = 100;
        *height = 60;
    }
    // Takes the margin of 10 off each side, which leaves 80 x 40 of a 100 x 60 page for content.
    // The page breaks in the paging test follow from this height.
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect* rect, int, PainterContext*) override
    {
        *rect = CGPRect(rect->left + 10, rect->top + 10, rect->right - 10, rect->bottom - 10);
    }

    std::vector<std::string> pages;
    std::vector<CGPRect> rects;
};

// Adds a replaceable resource manager and readers for what a control shows. A test that does not
// call UseResource runs without a manager, which some tests depend on.
class ElementControlsTest : public ControlKitTest
{
protected:
    void TearDown() override
    {
        // The manager is taken off before the base tears down, so that the toolkit does not carry
        // this test's pictures into the next one.
        if (IQXVGui* gui = GetToolkitObject())
            gui->SetResource(nullptr);
        ControlKitTest::TearDown();
    }
    // The toolkit's resource manager for the rest of the test.
    PictureResource* UseResource()
    {
        // The fixture keeps its own reference, so the plain pointer returned stays usable for the
        // whole test, whatever the toolkit does with its own.
        resource = MakeRef<PictureResource>();
        GetToolkitObject()->SetResource(resource.Get());
        return resource.Get();
    }
    // Gives an empty string for a control whose widget is not the recording counter, so a wrong
    // kind shows as a text mismatch and not as a crash.
    static std::string ShownText(IQuiControl* control)
    {
        std::string text;
        auto* counter = dynamic_cast<Counter*>(WidgetFromControl(control));
        if (counter != nullptr)
            counter->GetTexter()->GetTextOf(&text);
        return text;
    }
    // Null means either that no image is shown or that the widget is no CLQImage. The pointer is
    // not counted; it is meant for comparing at once.
    static IGPImage* ShownImage(IQuiControl* control)
    {
        auto* image = dynamic_cast<CLQImage*>(WidgetFromControl(control));
        return image != nullptr ? image->GetImage() : nullptr;
    }

    RefPtr<PictureResource> resource;
};

// --- creation ---------------------------------------------------------------------------

TEST_F(ElementControlsTest, EveryElementKindIsMadeWithANullList)
{
    // Each row ties a kind's name to the name of its creator and to a check that the control made
    // answers the expected interface.
    const KitKindRow kinds[] = {
        {"pages", "CreatePages", KitAnswers<IQuiPages>},
        {"picture", "CreatePicture", KitAnswers<IQuiPicture>},
        {"section", "CreateSection", KitAnswers<IQuiSection>},
        {"separator", "CreateSeparator", KitAnswers<IQuiSeparator>},
        {"link", "CreateLink", KitAnswers<IQuiLink>},
        {"anchoret", "CreateAnchoret", KitAnswers<IQuiAnchoret>},
        {"sitter", "CreateSitter", KitAnswers<IQuiSitter>},
        {"sitter_in", "CreateSitterIn", KitAnswers<IQuiSitterIn>},
        {"media_player", "CreateMediaPlayer", KitAnswers<IQuiMediaPlayer>},
    };
    ExpectKindsMadeWithANullList(kinds);
    // The stand-in creators of the kinds that wait for their engines.
    EXPECT_TRUE(KitAnswers<IQuiModular>(MakeKitModular("m").Get()));
    EXPECT_TRUE(KitAnswers<IQuiShape>(MakeKitShape("s").Get()));
}

TEST_F(ElementControlsTest, TheDefaultsOfEachKind)
{
    RefPtr<IQuiControl> pagesControl = MakeKitControl("pages", "p");
    IQuiPages* pages = KitAs<IQuiPages>(pagesControl);
    // Direction 1 is the vertical one and 0 the horizontal, as the keywords "vert" and "horz" show
    // in the test of the calls by name.
    EXPECT_EQ(pages->GetDirection(), 1);
    EXPECT_EQ(pages->GetScalePercent(), 100);
    EXPECT_EQ(pages->GetControl(), nullptr);

    RefPtr<IQuiControl> separatorControl = MakeKitControl("separator", "s");
    IQuiSeparator* separator = KitAs<IQuiSeparator>(separatorControl);
    EXPECT_EQ(separator->GetDirection(), 0);
    EXPECT_EQ(separator->GetLength(true), 0);
    EXPECT_EQ(separator->GetLength(false), 0);

    RefPtr<IQuiControl> pictureControl = MakeKitControl("picture", "i");
    EXPECT_EQ(ShownImage(pictureControl.Get()), nullptr);
    EXPECT_FALSE(KitAs<IQuiPicture>(pictureControl)->GetLimitToContent());

    RefPtr<IQuiControl> shapeControl = MakeKitShape("s");
    EXPECT_EQ(KitAs<IQuiShape>(shapeControl)->GetSizeMode(true), 0);
    EXPECT_EQ(KitAs<IQuiShape>(shapeControl)->GetShapeLimner(), nullptr) << "the stand-in is no limner";

    RefPtr<IQuiControl> linkControl = MakeKitControl("link", "l");
    EXPECT_EQ(KitAs<IQuiLink>(linkControl)->GetFirstControl(), nullptr);
    EXPECT_EQ(KitAs<IQuiLink>(linkControl)->GetSecondControl(), nullptr);

    RefPtr<IQuiControl> sitterInControl = MakeKitControl("sitter_in", "si");
    // The recorder exists from the start, so a sitter can be given it before the control is seated
    // or drawn.
    EXPECT_NE(KitAs<IQuiSitterIn>(sitterInControl)->GetSitterIn(), nullptr);
}

// Forms make every section without arguments: the section must not start at count 0.
TEST_F(ElementControlsTest, ASectionMadeWithoutArgumentsOutlivesReferencePairs)
{
    // No list at all, a byte of 0 and a byte of 5: the count must not depend on whether an
    // argument is given or on its value.
    for (const auto& arguments :
         {RefPtr<IBDValueList>(), KitArguments({KitByte(0)}), KitArguments({KitByte(5)})}) {
        RefPtr<IQuiControl> section = MakeKitControl("section", "s", arguments.Get());
        RefPtr<IQuiControl> separator = MakeKitControl("separator", "p", arguments.Get());
        ASSERT_NE(section.Get(), nullptr);
        const int made = KitCountOf(section.Get());
        // The separator is made from the same arguments and serves as the yardstick, so the test
        // need not fix the number of references a new control has.
        EXPECT_EQ(made, KitCountOf(separator.Get())) << "counted as every other kind";
        // If the count started at 0, the first pair would bring it back to 0 and destroy the
        // section while the test still holds it.
        for (int pair = 0; pair < 3; ++pair) {
            section->AddRef();
            section->Release();
        }
        EXPECT_EQ(KitCountOf(section.Get()), made);
        // A write and a read after the pairs use the object itself and not just its count.
        KitAs<IQuiSection>(section)->SetValue(0xBEEF);
        EXPECT_EQ(KitAs<IQuiSection>(section)->GetValue(), 0xBEEF);
    }
}

// --- pages ------------------------------------------------------------------------------

TEST_F(ElementControlsTest, PagesScaleIsClampedAndSettersOnlyStore)
{
    RefPtr<IQuiControl> control = MakeKitControl("pages", "p");
    IQuiPages* pages = KitAs<IQuiPages>(control);
    // The scale is held within 0..100. The stored type is int8_t, so the clamp has to come before
    // the narrowing: 250 cut to eight bits would read as -6, not 100.
    const struct
    {
        int32_t asked;
        int8_t stored;
    } scales[] = {{-5, 0}, {250, 100}, {50, 50}, {INT_MIN, 0}, {INT_MAX, 100}, {0, 0}};
    for (const auto& row : scales) {
        pages->SetScalePercent(row.asked);
        EXPECT_EQ(pages->GetScalePercent(), row.stored) << row.asked;
    }

    // The control is arranged and painted first. Without that there would be no cached size to
    // lose, and a setter that dropped it would go unnoticed.
    Seat(control.Get(), CGPRect(0, 0, 200, 300));
    Redraw();
    auto* widget = WidgetFromControl(control.Get());
    // -2 is a filler, so that the comparison further down works on values the call has written.
    int32_t cached[2] = {-2, -2};
    widget->GetCachedSize(&cached[0], &cached[1], false);
    // The number of surface calls serves as the paint detector: if a setter below drew something,
    // the count would grow.
    const size_t drawsBefore = window.m_surface.calls.size();
    pages->SetDirection(0);
    pages->SetHorzInterval(12);
    pages->SetVertInterval(-32768);
    pages->SetPagesAlign(true, 3);
    pages->SetScalePercent(40);
    EXPECT_EQ(pages->GetDirection(), 0);
    EXPECT_EQ(pages->GetHorzInterval(), 12);
    EXPECT_EQ(pages->GetVertInterval(), 0) << "the layout keeps no negative gap";
    EXPECT_EQ(pages->GetPagesAlign(true), 3);
    EXPECT_EQ(pages->GetScalePercent(), 40);
    // Stored only: nothing is arranged or redrawn until the window arranges again.
    int32_t after[2] = {-2, -2};
    widget->GetCachedSize(&after[0], &after[1], false);
    EXPECT_EQ(after[0], cached[0]);
    EXPECT_EQ(after[1], cached[1]);
    EXPECT_EQ(window.m_surface.calls.size(), drawsBefore);
}

TEST_F(ElementControlsTest, PagesCallsByName)
{
    RefPtr<IQuiControl> control = MakeKitControl("pages", "p");
    IQuiPages* pages = KitAs<IQuiPages>(control);
    // KitCall answers with the status and the result as text, so "0 0" is a call that was done.
    // The second argument picks the axis: 0 is the vertical alignment, 1 the horizontal.
    EXPECT_EQ(KitCall(control.Get(), "SetPagesAlign", KitArguments({KitText("center"), KitInt(0)}).Get()),
              "0 0");
    EXPECT_EQ(pages->GetPagesAlign(false), 2);
    EXPECT_EQ(KitCall(control.Get(), "SetPagesAlign", KitArguments({KitText("right"), KitInt(1)}).Get()),
              "0 0");
    EXPECT_EQ(pages->GetPagesAlign(true), 3);
    EXPECT_EQ(KitSetProperty(control.Get(), "horz_pages_align", KitText("right").Get()), kCallDone);
    EXPECT_EQ(pages->GetPagesAlign(true), ParseAlignKeyword("right"));
    // An unknown word is not refused. It is stored as whatever the keyword parser makes of it, so
    // the expectation asks the parser and names no number.
    EXPECT_EQ(KitSetProperty(control.Get(), "vert_pages_align", KitText("nonsense").Get()), kCallDone);
    EXPECT_EQ(pages->GetPagesAlign(false), ParseAlignKeyword("nonsense"));

    // The unfit calls come after the good ones on purpose. The getters below the loop then show
    // that a refused call left the value alone, such as direction 0 after "horz" followed by a
    // number.
    const struct
    {
        const char* name;
        RefPtr<IBDValueList> arguments;
        int status;
    } methods[] = {
        {"SetScalePercent", KitArguments({KitInt(250)}), kCallDone},
        {"SetHorzInterval", KitArguments({KitInt(7)}), kCallDone},
        {"SetVertInterval", KitArguments({KitInt(9)}), kCallDone},
        {"SetDirection", KitArguments({KitText("horz")}), kCallDone},
        {"SetDirection", KitArguments({KitInt(1)}), kCallBadArgumentKind},
        {"SetPagesAlign", KitArguments({KitText("left")}), kCallBadArgumentCount},
        {"SetPagesAlign", KitArguments({KitInt(1), KitInt(1)}), kCallBadArgumentKind},
        {"SetScalePercent", KitArguments({}), kCallBadArgumentCount},
    };
    for (const auto& row : methods) {
        SCOPED_TRACE(row.name);
        // Only the first character, the status, is compared; the result after the space is not
        // this loop's concern. It works because the statuses used are single digits.
        EXPECT_EQ(KitCall(control.Get(), row.name, row.arguments.Get()).substr(0, 1),
                  std::to_string(row.status));
    }
    // 250 was accepted by name and clamped as in a direct call; the later call without arguments
    // did not change it.
    EXPECT_EQ(pages->GetScalePercent(), 100);
    EXPECT_EQ(pages->GetHorzInterval(), 7);
    EXPECT_EQ(pages->GetVertInterval(), 9);
    EXPECT_EQ(pages->GetDirection(), 0);

    // A number that does not fit is pulled into range and the call counts as done, while a value
    // of the wrong kind is refused: 70000 is stored as 32767, but a number for the direction is
    // not taken.
    const struct
    {
        const char* name;
        RefPtr<IBDValue> value;
        int status;
    } properties[] = {
        {"scale_percent", KitInt(30), kCallDone},       {"horz_interval", KitInt(70000), kCallDone},
        {"vert_interval", KitInt(INT_MIN), kCallDone},  {"direction", KitText("vert"), kCallDone},
        {"direction", KitInt(1), kCallBadArgumentKind}, {"horz_pages_align", KitInt(3), kCallBadArgumentKind},
    };
    for (const auto& row : properties) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KitSetProperty(control.Get(), row.name, row.value.Get()), row.status);
    }
    EXPECT_EQ(pages->GetScalePercent(), 30);
    EXPECT_EQ(pages->GetHorzInterval(), INT16_MAX) << "a number past 16 bits stops at the end";
    EXPECT_EQ(pages->GetVertInterval(), 0);
    EXPECT_EQ(pages->GetDirection(), 1);

    RefPtr<IQuiControl> content = MakeKitFace(0xFF0000FF);
    EXPECT_EQ(KitCall(control.Get(), "SetControl", KitArguments({KitObject(content.Get())}).Get()), "0 0");
    EXPECT_EQ(pages->GetControl(), content.Get());
    // Null takes the content off again.
    pages->SetControl(nullptr);
    EXPECT_EQ(pages->GetControl(), nullptr);
}

// A column of six 50 x 20 faces breaks into three pages of 80 x 40 content; drawn at scale
// 50, the pages are walked under that zoom and numbered in turn.
TEST_F(ElementControlsTest, PagesDrawTheirContentPagedAtTheirScale)
{
    RefPtr<IQuiControl> control = MakeKitControl("pages", "p");
    IQuiPages* pages = KitAs<IQuiPages>(control);
    auto* widget = dynamic_cast<CLKLayoutPages*>(WidgetFromControl(control.Get()));
    PageLogPainter painter;
    LoggingProvider provider;
    provider.answer = &painter;
    // The provider and painter are locals declared after the control and so go before it. The
    // widget holds only a plain pointer to the provider, which has to be taken back.
    widget->SetFirstProvider(&provider);

    RefPtr<IQuiControl> column = MakeKitBox();
    std::vector<RefPtr<IQuiControl>> faces;
    for (int face = 0; face < 6; ++face) {
        faces.push_back(MakeKitFace(0xFF000000u | static_cast<uint32_t>(face * 40)));
        IGPWidgetSeatImpl* seat =
            KitBoxOf(column.Get())->InsertChild(WidgetFromControl(faces.back().Get()), false);
        // Fixed sizes make the breaks predictable: six faces of 20 are 120 high, and at 40 of
        // content a page that gives three pages of two faces.
        seat->SetHorzMode(kModeFixed, 50);
        seat->SetVertMode(kModeFixed, 20);
    }
    pages->SetControl(column.Get());
    pages->SetHorzInterval(4);
    pages->SetVertInterval(6);
    pages->SetScalePercent(50);
    Seat(control.Get(), CGPRect(0, 0, 200, 400));
    // Has to be set before the paint: the zoom is pushed through the transformer the surface
    // offers, and its calls are looked for below.
    window.m_surface.offersTransformer = true;
    Redraw();
    // Done ahead of the checks, because a failing ASSERT leaves the test at once and would skip
    // it.
    widget->SetFirstProvider(nullptr);

    EXPECT_EQ(painter.pages, (std::vector<std::string>{"page0", "page1", "page2"}));
    ASSERT_GE(painter.rects.size(), 3u);
    // The pages are laid out unscaled, with the gaps of 4 and 6 in front: the first spans 6..66,
    // the next starts at 66 + 6 = 72. The halving comes from the zoom alone.
    EXPECT_EQ(painter.rects[0], CGPRect(4, 6, 104, 66));
    EXPECT_EQ(painter.rects[1], CGPRect(4, 72, 104, 132));
    const auto zooms = KitCallsStartingWith(window.m_surface.calls, {"Transformer."});
    ASSERT_FALSE(zooms.empty());
    EXPECT_EQ(zooms.front(), "Transformer.PushZoom 50,50");
}

// --- modular ----------------------------------------------------------------------------

TEST_F(ElementControlsTest, ModularShowsItsValueModuloItsModulus)
{
    RefPtr<IQuiControl> control = MakeKitModular("m");
    IQuiModular* modular = KitAs<IQuiModular>(control);
    EXPECT_EQ(ShownText(control.Get()), "1");
    EXPECT_EQ(modular->GetModular(), 1);
    EXPECT_EQ(modular->GetCurrValue(), 0);
    EXPECT_NE(modular->GetFont(), nullptr);

    // The shown text is the remainder plus one. 7 modulo 3 is 1 and shows "2"; -1 modulo 5 stays
    // -1, as C++ keeps the sign of the dividend, and shows "0". With modulus 0 the value is not
    // reduced, so 41 shows "42", and INT_MAX shows itself because adding one would overflow.
    const struct
    {
        int32_t modulus;
        int32_t value;
        const char* shown;
        int32_t readModulus;
        int32_t shownIndex;
    } cases[] = {
        {3, 7, "2", 3, 1},
        {0, 41, "42", 1, 0},
        {5, -1, "0", 5, -1},
        {INT_MAX, INT_MIN, "0", INT_MAX, -1},
        {INT_MIN, INT_MIN, "1", INT_MIN, 0},
        {-1, INT_MIN, "1", -1, 0},
        {0, INT_MAX, "2147483647", 1, 0},
    };
    for (const auto& c : cases) {
        // Both numbers go into the trace, since several rows share a modulus or a value.
        SCOPED_TRACE(std::to_string(c.modulus) + " " + std::to_string(c.value));
        modular->SetModular(c.modulus);
        modular->SetCurrValue(c.value);
        EXPECT_EQ(ShownText(control.Get()), c.shown);
        EXPECT_EQ(modular->GetModular(), c.readModulus);
        // The value reads back unreduced: the modulus acts on the shown text and index only, so a
        // later change of modulus works from the full value.
        EXPECT_EQ(modular->GetCurrValue(), c.value);
        EXPECT_EQ(modular->GetShownIndex(), c.shownIndex);
    }

    EXPECT_EQ(KitCall(control.Get(), "SetModular", KitArguments({KitInt(4)}).Get()), "0 0");
    EXPECT_EQ(KitSetProperty(control.Get(), "curr_value", KitInt(6).Get()), kCallDone);
    // 6 modulo 4 is 2, shown as "3".
    EXPECT_EQ(ShownText(control.Get()), "3");
    // A text is refused as the wrong kind, both by method and by property, and the modulus of 4
    // set above survives.
    EXPECT_EQ(KitCall(control.Get(), "SetCurrValue", KitArguments({KitText("x")}).Get()).substr(0, 1), "2");
    EXPECT_EQ(KitSetProperty(control.Get(), "modular", KitText("x").Get()), kCallBadArgumentKind);
    EXPECT_EQ(modular->GetModular(), 4);
}

TEST_F(ElementControlsTest, ModularStepsOnItsTimer)
{
    RefPtr<IQuiControl> control = MakeKitModular("m");
    IQuiModular* modular = KitAs<IQuiModular>(control);
    auto* counter = dynamic_cast<Counter*>(WidgetFromControl(control.Get()));
    Seat(control.Get(), CGPRect(0, 0, 60, 20));

    // Forwards without loop from the last value: the first tick stops it where it is.
    modular->SetModular(3);
    // With modulus 3 the values run 0, 1, 2, so 2 is the last one and a step forward would have to
    // wrap, which is not allowed without loop.
    modular->SetCurrValue(2);
    modular->Start(true, false, 100);
    EXPECT_TRUE(modular->IsRunning());
    Redraw();
    uint64_t now = 0;
    // Five intervals pass where one would do, so a counter that stopped late would be seen to have
    // moved on.
    for (int tick = 0; tick < 5; ++tick)
        Tick(now += 100);
    EXPECT_FALSE(modular->IsRunning());
    EXPECT_EQ(modular->GetCurrValue(), 2);
    EXPECT_FALSE(counter->IsTimerRunning(kModularTimer));

    // Backwards in a loop from 0: 2, 1, 0, 2, one step per interval.
    modular->SetCurrValue(0);
    modular->Start(false, true, 100);
    Redraw();
    std::vector<int32_t> values;
    std::vector<uint64_t> times;
    // At most 600 ms in steps of 10, which is room for four steps of up to 120 ms; the limit keeps
    // a counter that does not move from hanging the test.
    for (int tick = 0; tick < 60 && values.size() < 4; ++tick) {
        Tick(now += 10);
        // The first change is measured against the start value 0. Noting changes only is enough
        // here, because neighbouring values in a cycle of three differ.
        if (modular->GetCurrValue() != (values.empty() ? 0 : values.back())) {
            values.push_back(modular->GetCurrValue());
            times.push_back(now);
        }
    }
    EXPECT_EQ(values, (std::vector<int32_t>{2, 1, 0, 2}));
    // Starts at the second step, as the first has no earlier time to compare with. A step may come
    // up to 20 ms late because the clock moves in ticks of 10.
    for (size_t step = 1; step < times.size(); ++step) {
        EXPECT_GE(times[step] - times[step - 1], 100u);
        EXPECT_LE(times[step] - times[step - 1], 120u);
    }
    modular->Stop();
    EXPECT_FALSE(modular->IsRunning());
    // One jump of five intervals after the stop: a timer left running would step on this tick.
    Tick(now += 500);
    EXPECT_EQ(modular->GetCurrValue(), 2);
}

TEST_F(ElementControlsTest, ModularDoesNotStepWithoutAPositiveModulus)
{
    // Zero, a small negative number and the lowest one: none of them gives a range to step
    // through.
    for (const int32_t modulus : {0, -3, INT_MIN}) {
        RefPtr<IQuiControl> control = MakeKitModular("m");
        IQuiModular* modular = KitAs<IQuiModular>(control);
        modular->SetModular(modulus);
        // The worst start for a step backwards, since subtracting one from INT_MIN overflows. The
        // value must be left alone before that sum is made.
        modular->SetCurrValue(INT_MIN);
        modular->Start(false, true, 100);
        auto* counter = dynamic_cast<Counter*>(WidgetFromControl(control.Get()));
        // Step is called directly, so the result does not depend on the timer having been started
        // for an unseated control.
        counter->Step();
        EXPECT_EQ(modular->GetCurrValue(), INT_MIN) << modulus;
    }
}

// --- picture ----------------------------------------------------------------------------

TEST_F(ElementControlsTest, PictureShowsOneFrameOfAStrip)
{
    RefPtr<IQuiControl> control = MakeKitControl("picture", "i");
    IQuiPicture* picture = KitAs<IQuiPicture>(control);
    auto strip = MakeRef<StripBitmap>(64, 20);
    picture->SetImageFromHorzStrip(strip.Get(), 4, 1);
    ASSERT_EQ(strip->cuts.size(), 1u);
    // A width of 64 in 4 frames gives 16 each, so index 1 spans 16..32 over the full height.
    EXPECT_EQ(strip->cuts[0], CGPRect(16, 0, 32, 20));
    IGPImage* frame = ShownImage(control.Get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), 16);

    // Refused are an index outside 0..count - 1, a count below 1, and a count larger than the
    // strip has pixels: 64 / 65 is 0, which would leave frames without width.
    const struct
    {
        int32_t count;
        int32_t index;
    } refused[] = {{4, 4}, {0, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0}, {4, -1}, {4, INT_MIN}, {65, 3}};
    for (const auto& row : refused) {
        picture->SetImageFromHorzStrip(strip.Get(), row.count, row.index);
        picture->SetImageFromVertStrip(strip.Get(), row.count, row.index);
        // Compares the image itself, so a refusal that put an equal new frame in its place would
        // fail too.
        EXPECT_EQ(ShownImage(control.Get()), frame) << row.count << " " << row.index;
    }
    // Still the one cut from the beginning: the arguments are checked before the strip is asked
    // for a piece.
    EXPECT_EQ(strip->cuts.size(), 1u);
    picture->SetImageFromHorzStrip(nullptr, 4, 1);
    EXPECT_EQ(ShownImage(control.Get()), frame);

    picture->SetImageFromVertStrip(strip.Get(), 2, 1);
    ASSERT_EQ(strip->cuts.size(), 2u);
    // A vertical strip divides the height instead: 20 in 2 frames gives 10 each, and index 1 spans
    // 10..20 over the full width.
    EXPECT_EQ(strip->cuts[1], CGPRect(0, 10, 64, 20));

    picture->SetLimitToContent(true);
    EXPECT_TRUE(picture->GetLimitToContent());
    // A null image clears the picture, whereas a null strip above left it as it was.
    picture->SetImage(nullptr);
    EXPECT_EQ(ShownImage(control.Get()), nullptr);
}

TEST_F(ElementControlsTest, WithoutAResourceManagerLoadsChangeNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("picture", "i");
    IQuiPicture* picture = KitAs<IQuiPicture>(control);
    RefPtr<IGPBitmap> current = MakeBitmap(8, 8);
    // An image has to be shown first, so that "changes nothing" can be told from "shows nothing".
    picture->SetImage(current.Get());

    picture->SetImagePath("a.bmp");
    EXPECT_EQ(ShownImage(control.Get()), current.Get());
    // The property counts as done although nothing could be loaded; the caller learns of the
    // failure only from the unchanged image.
    EXPECT_EQ(KitSetProperty(control.Get(), "path", KitText("a.bmp").Get()), kCallDone);
    control->SetDefaultContent();
    EXPECT_EQ(ShownImage(control.Get()), current.Get());

    // Two texts fail by kind and not by count, so two arguments are an accepted number. None, no
    // list at all and three are refused by count.
    EXPECT_EQ(KitCall(control.Get(), "SetImage", KitArguments({KitText("a.bmp"), KitText("b")}).Get()),
              "2 0");
    EXPECT_EQ(KitCall(control.Get(), "SetImage", KitArguments({}).Get()), "1 0");
    EXPECT_EQ(KitCall(control.Get(), "SetImage", nullptr), "1 0");
    EXPECT_EQ(KitCall(control.Get(), "SetImage", KitArguments({KitInt(1), KitInt(2), KitInt(3)}).Get()),
              "1 0");
    EXPECT_EQ(KitCall(control.Get(), "SetImage", KitArguments({KitText("a.bmp")}).Get()), "0 0");
    EXPECT_EQ(ShownImage(control.Get()), current.Get());

    RefPtr<IGPBitmap> source = MakeBitmap(4, 4);
    // The operations differ from the loads: when no picture can be made, their null result is
    // shown and the old image goes. A caller who wants to keep it has to set it again.
    EXPECT_EQ(picture->RotateImage(source.Get(), 90, false), nullptr);
    EXPECT_EQ(ShownImage(control.Get()), nullptr) << "null is shown";
    // Put back before the next operation, so that each one is seen to clear the picture by itself.
    picture->SetImage(current.Get());
    EXPECT_EQ(picture->ZoomImage(source.Get(), 2, 2), nullptr);
    EXPECT_EQ(ShownImage(control.Get()), nullptr);
    picture->SetImage(current.Get());
    EXPECT_EQ(picture->GrayImage(source.Get(), 1, 1), nullptr);
    EXPECT_EQ(ShownImage(control.Get()), nullptr);

    // An object argument is shown as the image.
    EXPECT_EQ(KitCall(control.Get(), "SetImage", KitArguments({KitObject(current.Get())}).Get()), "0 0");
    EXPECT_EQ(ShownImage(control.Get()), current.Get());
}

TEST_F(ElementControlsTest, PictureLoadsThroughTheResourceManager)
{
    PictureResource* manager = UseResource();
    manager->bitmaps["default.ico"] = MakeBitmap(32, 32);
    manager->bitmaps["logo.bmp"] = MakeBitmap(20, 10);
    manager->vectors["arrow"] = RefPtr<IGPVector>::Adopt(new FakeVector("IGPVector"));
    RefPtr<IQuiControl> control = MakeKitControl("picture", "i");
    IQuiPicture* picture = KitAs<IQuiPicture>(control);
    RefPtr<IGPBitmap> current = MakeBitmap(8, 8);
    // Gives the failed load something to keep. Its name is empty, and must stay so after the miss.
    picture->SetImage(current.Get());

    // A name the manager lacks keeps the current image, which gets no name.
    picture->SetImagePath("missing.bmp");
    EXPECT_EQ(ShownImage(control.Get()), current.Get());
    EXPECT_STREQ(current->GetName(), "");
    // A path tries the bitmap alone. The call by name further down goes on to the vector drawing,
    // so the two ways must not be merged.
    EXPECT_EQ(manager->loads, (std::vector<std::string>{"bitmap missing.bmp"}));

    control->SetDefaultContent();
    EXPECT_EQ(ShownImage(control.Get()), manager->bitmaps["default.ico"].Get());
    // A loaded bitmap is given the name it was asked for, which is how the shown image can tell
    // its source.
    EXPECT_STREQ(ShownImage(control.Get())->GetName(), "default.ico");

    EXPECT_EQ(KitSetProperty(control.Get(), "path", KitText("logo.bmp").Get()), kCallDone);
    EXPECT_EQ(ShownImage(control.Get()), manager->bitmaps["logo.bmp"].Get());
    EXPECT_STREQ(ShownImage(control.Get())->GetName(), "logo.bmp");

    // By name: the bitmap first, then the vector drawing; a name found neither way keeps
    // the image.
    manager->loads.clear();
    EXPECT_EQ(KitCall(control.Get(), "SetImage", KitArguments({KitText("arrow")}).Get()), "0 0");
    EXPECT_EQ(ShownImage(control.Get()), manager->vectors["arrow"].Get());
    EXPECT_EQ(KitCall(control.Get(), "SetImage", KitArguments({KitText("nowhere")}).Get()), "0 0");
    EXPECT_EQ(ShownImage(control.Get()), manager->vectors["arrow"].Get());
    // The order shows the fallback: a vector is asked for only after the bitmap of that name was
    // missed, and a full miss costs one request of each sort.
    EXPECT_EQ(manager->loads,
              (std::vector<std::string>{"bitmap arrow", "vector arrow", "bitmap nowhere", "vector nowhere"}));
}

TEST_F(ElementControlsTest, PictureNamesThatClimbOutOfTheirFolderAreNotLoaded)
{
    PictureResource* manager = UseResource();
    // The manager could answer this name. If it were passed on, the picture would be shown and
    // logged, so the test does not pass merely because nothing was there.
    manager->bitmaps["../secret.bmp"] = MakeBitmap(5, 5);
    RefPtr<IQuiControl> control = MakeKitControl("picture", "i");
    IQuiPicture* picture = KitAs<IQuiPicture>(control);
    const std::string longName(10 * 1024, 'a');
    // The cast gives the null entry the same type as the literals, without which the list's
    // element type could not be deduced.
    for (const char* name :
         {"../secret.bmp", "..\\..\\secret.bmp", "a/../../b.bmp", "..", static_cast<const char*>(nullptr)}) {
        picture->SetImagePath(name);
        // A null name has no text form, so the call by name gets ".." in its place. The calls
        // report success even though the name is dropped.
        EXPECT_EQ(
            KitCall(control.Get(), "SetImage", KitArguments({KitText(name != nullptr ? name : "..")}).Get()),
            "0 0");
    }
    // The check comes before the manager is asked, for the bitmap as well as for the vector.
    EXPECT_TRUE(manager->loads.empty());
    EXPECT_EQ(ShownImage(control.Get()), nullptr);
    // Dots that are part of a name are no climb; a long name reaches the manager as it is.
    picture->SetImagePath("a..b.bmp");
    picture->SetImagePath(longName.c_str());
    // One bitmap request for each of the two paths: neither the inner dots nor a length of 10240
    // holds a name back.
    EXPECT_EQ(manager->loads.size(), 2u);
}

TEST_F(ElementControlsTest, PictureImageOperationsShowWhatTheyMake)
{
    PictureResource* manager = UseResource();
    RefPtr<IQuiControl> control = MakeKitControl("picture", "i");
    IQuiPicture* picture = KitAs<IQuiPicture>(control);
    RefPtr<IGPBitmap> source = MakeBitmap(30, 20);

    // 450 degrees is one full turn and 90 more, so the operation is asked for 90. The result is
    // compared at once, before the next operation replaces the picture.
    IGPImage* turned = picture->RotateImage(source.Get(), 450, true);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(ShownImage(control.Get()), turned);
    // The remainder of INT_MIN by 360 is -128, as 5965232 x 360 = 2147483520. The angle is reduced
    // before it is narrowed to 16 bits, where INT_MIN would turn into 0.
    IGPImage* turnedBack = picture->RotateImage(source.Get(), INT_MIN, false);
    EXPECT_EQ(turnedBack, ShownImage(control.Get()));
    IGPImage* zoomed = picture->ZoomImage(source.Get(), 60, 40);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed->GetWidth(), 60);
    EXPECT_EQ(ShownImage(control.Get()), zoomed);
    // Sizes below 1 do reach the image operations, as the log shows; it is their refusal that
    // becomes the null image.
    EXPECT_EQ(picture->ZoomImage(source.Get(), 0, 40), nullptr);
    EXPECT_EQ(picture->ZoomImage(source.Get(), -1, -1), nullptr);
    EXPECT_EQ(ShownImage(control.Get()), nullptr);
    // The factor is clamped to what a signed byte holds, so 1000 is asked for as 127.
    EXPECT_NE(picture->GrayImage(source.Get(), 1000, 3), nullptr);
    EXPECT_EQ(picture->GrayImage(nullptr, 1, 1), nullptr);
    // There is no entry for the grey copy of a null source: that request ends in the control.
    EXPECT_EQ(manager->handle.asked, (std::vector<std::string>{"rotate 90 1", "rotate -128 0", "zoom 60 40",
                                                               "zoom 0 40", "zoom -1 -1", "gray 127 3"}));
}

// --- section ----------------------------------------------------------------------------

TEST_F(ElementControlsTest, SectionItemsFollowItInItsParent)
{
    RefPtr<IQuiControl> box = MakeKitBox();
    CLKLayoutBox* layout = KitBoxOf(box.Get());
    RefPtr<IQuiControl> before = MakeKitFace(0xFF000001);
    RefPtr<IQuiControl> control = MakeKitControl("section", "s");
    RefPtr<IQuiControl> after = MakeKitFace(0xFF000002);
    IQuiSection* section = KitAs<IQuiSection>(control);

    // Items go into the box around the section, so without a parent there is no place for them and
    // no seat is returned.
    EXPECT_EQ(section->AddItem(before.Get(), false), nullptr) << "no parent yet";
    (void)layout->InsertChild(WidgetFromControl(before.Get()), false);
    // The section sits between two faces, so that items put at the end of the box would show as a
    // wrong order.
    IGPWidgetSeatImpl* own = layout->InsertChild(WidgetFromControl(control.Get()), false);
    (void)layout->InsertChild(WidgetFromControl(after.Get()), false);

    RefPtr<IQuiControl> first = MakeKitFace(0xFF000003);
    RefPtr<IQuiControl> second = MakeKitFace(0xFF000004);
    IGPWidgetSeat* firstSeat = section->AddItem(first.Get(), false);
    IGPWidgetSeat* secondSeat = section->AddItem(second.Get(), false);
    ASSERT_NE(firstSeat, nullptr);
    ASSERT_NE(secondSeat, nullptr);
    // Walks the seats in layout order and lists their widgets. It reads the box afresh on each
    // call, so it can be used again after removals.
    auto order = [&] {
        std::vector<IGPWidgetImpl*> widgets;
        for (IGPWidgetSeatImpl* seat = layout->GetFirstSeat(); seat != nullptr;
             seat = layout->GetNextSeat(seat))
            widgets.push_back(seat->GetWidget());
        return widgets;
    };
    // The items stand right behind the section in the order they were added: the second goes after
    // the first, not straight after the section.
    EXPECT_EQ(order(),
              (std::vector<IGPWidgetImpl*>{WidgetFromControl(before.Get()), WidgetFromControl(control.Get()),
                                           WidgetFromControl(first.Get()), WidgetFromControl(second.Get()),
                                           WidgetFromControl(after.Get())}));
    // The flag marks the last item of the section, which is what separates its items from the
    // faces that follow.
    EXPECT_TRUE(SeatImplOf(secondSeat)->GetChainFlag());

    section->RemoveItem(secondSeat);
    EXPECT_TRUE(SeatImplOf(firstSeat)->GetChainFlag()) << "the last-item mark moved back";
    // A seat of another layout is not the section's to remove.
    RefPtr<IQuiControl> otherBox = MakeKitBox();
    RefPtr<IQuiControl> stranger = MakeKitFace(0xFF000005);
    IGPWidgetSeatImpl* foreign =
        KitBoxOf(otherBox.Get())->InsertChild(WidgetFromControl(stranger.Get()), false);
    section->RemoveItem(foreign);
    section->RemoveItem(nullptr);
    // The stranger keeps its seat: a section removes only from its own parent, and a null seat is
    // passed over.
    EXPECT_EQ(KitBoxOf(otherBox.Get())->GetSeatCount(), 1);

    uint64_t seat = 0;
    // The second face can be added again because its seat was removed above. By name the seat
    // comes back as a number.
    EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", KitArguments({KitObject(second.Get())}).Get(), &seat),
              kCallDone);
    EXPECT_NE(seat, 0u);
    // The number is the seat's address, so it is cast back through uintptr_t to see which widget
    // it holds.
    EXPECT_EQ(SeatImplOf(reinterpret_cast<IGPWidgetSeat*>(static_cast<uintptr_t>(seat)))->GetWidget(),
              WidgetFromControl(second.Get()));

    // Takes away the section's own seat and those of both items; the faces before and after belong
    // to the box and stay.
    section->RemoveWithItems();
    EXPECT_EQ(order(),
              (std::vector<IGPWidgetImpl*>{WidgetFromControl(before.Get()), WidgetFromControl(after.Get())}));
    (void)own;
}

TEST_F(ElementControlsTest, ASectionOutlivesItsParent)
{
    RefPtr<IQuiControl> control = MakeKitControl("section", "s");
    RefPtr<IQuiControl> item = MakeKitFace(0xFF000001);
    IQuiSection* section = KitAs<IQuiSection>(control);
    {
        // The box lives only in this block, while the section and its item are held outside and
        // outlast it.
        RefPtr<IQuiControl> box = MakeKitBox();
        (void)KitBoxOf(box.Get())->InsertChild(WidgetFromControl(control.Get()), false);
        EXPECT_NE(section->AddItem(item.Get(), false), nullptr);
    }
    // The section must have noticed that its parent went. Following an old pointer to the box
    // would be a use after free here and in the calls below.
    EXPECT_EQ(section->AddItem(item.Get(), false), nullptr);
    section->RemoveWithItems();
    section->RemoveItem(nullptr);
    EXPECT_EQ(section->InsertItem(nullptr, item.Get(), false), nullptr);
}

// --- separator, shape, link, anchoret ---------------------------------------------------

TEST_F(ElementControlsTest, SeparatorMeasuresItsLengthsAndFollowsItsParent)
{
    RefPtr<IQuiControl> control = MakeKitControl("separator", "s");
    IQuiSeparator* separator = KitAs<IQuiSeparator>(control);
    // The flag selects the axis: true is the horizontal length, false the vertical, as the
    // measured 200 x 3 shows.
    separator->SetLength(true, 200);
    separator->SetLength(false, 3);
    EXPECT_EQ(separator->GetLength(true), 200);
    EXPECT_EQ(separator->GetLength(false), 3);
    // Started at -1, which no length set here gives, so an output left unwritten would be noticed.
    int32_t width = -1;
    int32_t height = -1;
    WidgetFromControl(control.Get())->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 3);

    RefPtr<IQuiControl> column = MakeKitBox();
    (void)KitBoxOf(column.Get())->InsertChild(WidgetFromControl(control.Get()), false);
    // 2 asks for the direction of the parent, so the separator has to sit in the box first. What
    // is read back is the direction taken over, not the 2.
    separator->SetDirection(2);
    EXPECT_EQ(separator->GetDirection(), 1) << "the vertical box's direction";
    separator->SetDirection(0);
    // An explicit direction wins over the parent's, even though the separator is still in the
    // vertical box.
    EXPECT_EQ(separator->GetDirection(), 0);
}

TEST_F(ElementControlsTest, AShapeOfTwoFixedAxesMeasuresNothing)
{
    RefPtr<IQuiControl> control = MakeKitShape("s");
    IQuiShape* shape = KitAs<IQuiShape>(control);
    // The limner is reachable only through the concrete widget type, as the control's own getter
    // gives null for this double.
    auto* widget = dynamic_cast<CQuiShape<RecordingLimner>::Shape*>(WidgetFromControl(control.Get()));
    // The dot stretches the drawing to 40 x 30, the size a shape measures where an axis follows
    // its content.
    widget->GetLimner()->AddDot(40, 30);
    // Mode 0 measures the content; the other modes tried, 255 included, measure 0. The axes are
    // independent: (2, 0) gives 0 x 30 and (0, 3) gives 40 x 0.
    const struct
    {
        uint8_t horizontal;
        uint8_t vertical;
        int32_t width;
        int32_t height;
    } cases[] = {{0, 0, 40, 30}, {2, 0, 0, 30}, {0, 3, 40, 0}, {2, 2, 0, 0}, {255, 7, 0, 0}};
    for (const auto& c : cases) {
        shape->SetSizeMode(true, c.horizontal);
        shape->SetSizeMode(false, c.vertical);
        EXPECT_EQ(shape->GetSizeMode(true), c.horizontal);
        int32_t width = -1;
        int32_t height = -1;
        // Without dropping the cache a row could be answered with the size measured for the row
        // before.
        widget->DropSizeCache(true);
        widget->MeasureSize(nullptr, &width, &height);
        EXPECT_EQ(width, c.width) << int{c.horizontal} << "," << int{c.vertical};
        EXPECT_EQ(height, c.height) << int{c.horizontal} << "," << int{c.vertical};
    }
}

// A link painter that counts its draws.
class CountingLinkPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    CountingLinkPainter() : CLQPainterImpl("link", "link") {}
    void Draw(IGPSurface*, const CGPRect*, PainterContext*) override { ++draws; }
    int draws = 0;
};

TEST_F(ElementControlsTest, ALinkMissingAControlDrawsNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("link", "l");
    IQuiLink* link = KitAs<IQuiLink>(control);
    auto* widget = dynamic_cast<CLKLayoutLink*>(WidgetFromControl(control.Get()));
    CountingLinkPainter painter;
    LoggingProvider provider;
    provider.answer = &painter;
    // Both doubles are locals that go before the link control, so the provider is taken off again
    // at the end of the test.
    widget->SetFirstProvider(&provider);
    RefPtr<IQuiControl> first = MakeKitFace(0xFF0000FF);
    Seat(first.Get(), CGPRect(0, 0, 20, 20));
    Seat(control.Get(), CGPRect(0, 0, 200, 200));
    // Draws the link directly on the window's surface and returns its answer. This does not pass
    // through the window's own paint, which adds draws of its own.
    auto draw = [&] {
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, 200, 200);
        context.rect = context.clip;
        return widget->Draw(&window.m_surface, &context);
    };

    // One end is set and seated, the other is missing: the link must answer false without asking
    // its painter.
    link->SetFirstControl(first.Get());
    EXPECT_FALSE(draw());
    EXPECT_EQ(painter.draws, 0);
    EXPECT_EQ(link->GetFirstControl(), first.Get());
    EXPECT_EQ(link->GetSecondControl(), nullptr);

    {
        RefPtr<IQuiControl> second = MakeKitFace(0xFF00FF00);
        // Both ends need a place in the window, since a link is drawn between the places of its
        // controls.
        Seat(second.Get(), CGPRect(100, 100, 120, 120));
        link->SetSecondControl(second.Get());
        EXPECT_EQ(link->GetSecondControl(), second.Get());
        Redraw();
        EXPECT_TRUE(draw());
        // Two draws: one from the window's Redraw and one from the direct call.
        EXPECT_EQ(painter.draws, 2);
        // The second face leaves the window and goes: the link forgets it.
        top->RemoveSeat(WidgetFromControl(second.Get())->GetSeat(false));
    }
    // The link did not keep the second control alive; it reads as null once the control has gone,
    // and the link draws nothing again.
    EXPECT_EQ(link->GetSecondControl(), nullptr);
    EXPECT_FALSE(draw());
    EXPECT_EQ(painter.draws, 2);

    link->SetFirstControl(nullptr);
    EXPECT_EQ(link->GetFirstControl(), nullptr);
    widget->SetFirstProvider(nullptr);
}

TEST_F(ElementControlsTest, AnchoretTypesValuesAndTests)
{
    RefPtr<IQuiControl> plain = MakeKitControl("anchoret", "a");
    IQuiAnchoret* anchoret = KitAs<IQuiAnchoret>(plain);
    // Only the low byte is the type. The bits above it carry a count, so a comparison of the whole
    // number would depend on that count.
    EXPECT_EQ(anchoret->GetType() & 0xFF, 0u);
    EXPECT_EQ(anchoret->GetValue(), nullptr);

    RefPtr<IQuiControl> valued = MakeKitControl("anchoret", "v", KitArguments({KitByte(6)}).Get());
    IBDValue* value = KitAs<IQuiAnchoret>(valued)->GetValue();
    ASSERT_NE(value, nullptr);
    // The value is kept, not made anew: asking twice gives the same object.
    EXPECT_EQ(KitAs<IQuiAnchoret>(valued)->GetValue(), value);
    KitAs<IQuiAnchoret>(valued)->SetType(3);
    // The value goes with type 6, so once the type has changed the pointer read above must not be
    // used.
    EXPECT_EQ(KitAs<IQuiAnchoret>(valued)->GetValue(), nullptr) << "no longer of type 6";

    RefPtr<IQuiControl> ending =
        MakeKitControl("anchoret", "e", KitArguments({KitByte(7), KitByte(2)}).Get());
    IQuiAnchoret* end = KitAs<IQuiAnchoret>(ending);
    EXPECT_EQ(end->GetType() & 0xFF, 7u);
    // An anchoret made as type 7 keeps its type: the call is ignored, unlike the change from 6 to
    // 3 above.
    end->SetType(3);
    EXPECT_EQ(end->GetType() & 0xFF, 7u);
    EXPECT_EQ(end->GetValue(), nullptr);

    RefPtr<IQuiControl> five = MakeKitControl("anchoret", "5", KitArguments({KitByte(5)}).Get());
    RefPtr<IQuiControl> wide = MakeKitControl("anchoret", "w", KitArguments({KitByte(255)}).Get());
    // The number asked for is compared by its low byte, so 0x105 matches type 5. Type 7 answers
    // false even to its own number.
    const struct
    {
        IQuiControl* control;
        uint32_t value;
        bool answer;
    } tests[] = {
        {five.Get(), 5, true},    {five.Get(), 6, false},  {five.Get(), 0x105, true},
        {ending.Get(), 7, false}, {wide.Get(), 255, true}, {plain.Get(), 0, true},
    };
    for (const auto& row : tests)
        EXPECT_EQ(row.control->TestWidget(row.value), row.answer)
            << row.control->GetName() << " " << row.value;
    EXPECT_EQ(KitAs<IQuiAnchoret>(wide)->GetType() & 0xFF, 255u);
    // With the type at 255 the byte is full, so this also shows that it does not spill into the
    // count.
    EXPECT_GE(KitAs<IQuiAnchoret>(wide)->GetType() >> 8, 1u) << "the count above the type byte";
}

// --- sitter -----------------------------------------------------------------------------

TEST_F(ElementControlsTest, ASitterInReplaysTheSittersDrawingScaled)
{
    RefPtr<IQuiControl> face;
    RefPtr<IQuiControl> sitterControl = MakeKitWrapping("sitter", 0xFF0000FF, &face);
    RefPtr<IQuiControl> shownControl = MakeKitControl("sitter_in", "in");
    IQuiSitter* sitter = KitAs<IQuiSitter>(sitterControl);
    IGPSitterIn* recorder = KitAs<IQuiSitterIn>(shownControl)->GetSitterIn();
    // A null recorder is passed over on adding, and likewise on removing at the end.
    sitter->AddSitterIn(nullptr);
    // The recorder has to be added before the sitter draws, because it replays what was drawn
    // while it was attached.
    sitter->AddSitterIn(recorder);
    EXPECT_EQ(sitter->GetControl(), face.Get());

    MirroringSurface surface{true};
    WidgetDrawContext record;
    // The face is drawn at 40 x 40 from the origin. This is the size the replay is later scaled
    // from.
    record.clip = CGPRect(0, 0, 40, 40);
    record.rect = record.clip;
    record.seatRect = record.clip;
    auto* sitterWidget = WidgetFromControl(sitterControl.Get());
    EXPECT_TRUE(sitterWidget->Draw(&surface, &record));
    EXPECT_NE(std::find(surface.log.begin(), surface.log.end(), "FillRect 0,0,40,40"), surface.log.end())
        << "the face draws in its place";

    // The log is emptied so that the fill found below can only come from the replay.
    surface.log.clear();
    WidgetDrawContext show;
    show.clip = CGPRect(0, 0, 1000, 1000);
    show.rect = show.clip;
    // A target of 20 x 20 for a recording of 40 x 40: the scale is one half, and the origin moves
    // to (100, 100).
    const CGPRect half(100, 100, 120, 120);
    auto* shown = dynamic_cast<CLQSitterIn*>(WidgetFromControl(shownControl.Get()));
    (void)shown->OnDrawChildren(&surface, &half, &show);
    EXPECT_NE(std::find(surface.log.begin(), surface.log.end(), "FillRect 100,100,120,120"),
              surface.log.end())
        << "the face's 40 x 40 fill at half the size";

    // Taken off while both controls are alive. The control that owns the recorder is the later
    // local and so goes before the sitter.
    sitter->RemoveSitterIn(recorder);
    sitter->RemoveSitterIn(nullptr);
}

// --- media player -----------------------------------------------------------------------

TEST_F(ElementControlsTest, AMediaPlayerReplacesItsImageAndPlaysItsFrames)
{
    RefPtr<IQuiControl> control = MakeKitControl("media_player", "mp");
    IQuiMediaPlayer* player = KitAs<IQuiMediaPlayer>(control);
    auto* pile = dynamic_cast<CLQImagePile*>(WidgetFromControl(control.Get()));

    // With no pages there is nothing to turn, so no timer may be left running.
    player->Play();
    EXPECT_FALSE(pile->IsTimerRunning(1)) << "nothing to play";
    // Null images and null frame sets add no page, which the seat count of 0 confirms.
    player->SetImage(nullptr);
    player->SetFrames(nullptr, 50);
    EXPECT_EQ(pile->GetSeatCount(), 0);

    // A holder records what the player asks of its parent.
    auto holder = MakeRef<TestContainer>();
    holder->Adopt(pile);
    // Counts the arrange requests since the list was last cleared, so it has to be cleared before
    // each step that is to be judged.
    auto arranges = [&] {
        return std::count(holder->m_requests.begin(), holder->m_requests.end(), kRequestArrange);
    };
    RefPtr<IGPBitmap> first = MakeBitmap(10, 10);
    RefPtr<IGPBitmap> second = MakeBitmap(20, 10);
    RefPtr<IGPBitmap> third = MakeBitmap(20, 10);
    player->SetImage(first.Get());
    EXPECT_EQ(pile->GetSeatCount(), 1);
    EXPECT_NE(arranges(), 0);
    holder->m_requests.clear();
    // The width goes from 10 to 20, so the parent has to arrange again; the third picture is 20 x
    // 10 too and must not cause that.
    player->SetImage(second.Get());
    EXPECT_EQ(pile->GetSeatCount(), 1) << "replaced, not added";
    EXPECT_EQ(dynamic_cast<CLQImage*>(pile->GetWidgetAt(0))->GetImage(), second.Get());
    EXPECT_NE(arranges(), 0) << "another size";
    holder->m_requests.clear();
    player->SetImage(third.Get());
    EXPECT_EQ(arranges(), 0) << "the same size is only redrawn";
    EXPECT_EQ(dynamic_cast<CLQImage*>(pile->GetWidgetAt(0))->GetImage(), third.Get());
    // The pile goes back from the holder before the locals are destroyed, as the media player
    // control owns it.
    holder->Drop(pile);
}

// Frames that keep their delays.
class PlayerFrame final : public FakeBitmap
{
public:
    explicit PlayerFrame(int delay) : FakeBitmap("IGPBitmap"), m_delay(delay) {}
    // Answers with the delay given when it was made, from which the player works out how long the
    // page is shown.
    int GetDelay() override { return m_delay; }

private:
    int m_delay;
};

// A frame set that logs each frame selected with the player's page count at that moment.
class SelectingFilm final : public FakeBitmap
{
public:
    explicit SelectingFilm(CLQImagePile* pile) : FakeBitmap("IGPBitmap"), m_pile(pile) {}
    void SelectFrame(int index) override
    {
        // The page count in the entry gives the order away: "at 0" means that the frame was
        // selected before the pages of this set were added.
        selected.push_back(std::to_string(index) + " at " + std::to_string(m_pile->GetSeatCount()));
    }

    std::vector<std::string> selected;

private:
    CLQImagePile* m_pile;
};

TEST_F(ElementControlsTest, AMediaPlayerSelectsTheExtraDelayAsItsImagesFrameFirst)
{
    RefPtr<IQuiControl> control = MakeKitControl("media_player", "mp");
    IQuiMediaPlayer* player = KitAs<IQuiMediaPlayer>(control);
    auto* pile = dynamic_cast<CLQImagePile*>(WidgetFromControl(control.Get()));
    auto film = MakeRef<SelectingFilm>(pile);
    // This vector keeps the frames alive for the whole test, independently of how the film stores
    // them.
    std::vector<RefPtr<PlayerFrame>> held = {MakeRef<PlayerFrame>(10), MakeRef<PlayerFrame>(20),
                                             MakeRef<PlayerFrame>(30)};
    for (const auto& frame : held)
        film->frames.push_back(frame.Get());
    player->SetFrames(film.Get(), 1);
    // A second set is added behind the first and does not replace it, so the same film gives pages
    // 3 to 5 as well.
    player->SetFrames(film.Get(), 50);
    player->SetFrames(nullptr, 2);
    EXPECT_EQ(film->selected, (std::vector<std::string>{"1 at 0", "50 at 3"}));
    ASSERT_EQ(pile->GetSeatCount(), 6);
    // The extra delay goes to the last frame of its set only: 30 + 1 = 31 here, and 30 + 50 = 80
    // for the second set.
    EXPECT_EQ(pile->ShowTimeAt(2), 31);
    EXPECT_EQ(pile->ShowTimeAt(5), 80);
}

TEST_F(ElementControlsTest, AMediaPlayerPlaysThreeFramesInTurn)
{
    RefPtr<IQuiControl> control = MakeKitControl("media_player", "mp");
    IQuiMediaPlayer* player = KitAs<IQuiMediaPlayer>(control);
    auto* pile = dynamic_cast<CLQImagePile*>(WidgetFromControl(control.Get()));
    auto frames = MakeRef<StripBitmap>(10, 10);
    std::vector<RefPtr<PlayerFrame>> held = {MakeRef<PlayerFrame>(100), MakeRef<PlayerFrame>(200),
                                             MakeRef<PlayerFrame>(300)};
    for (const auto& frame : held)
        frames->frames.push_back(frame.Get());
    // The extra 50 is added to the last frame, 300 + 50 = 350, while the others keep 100 and 200.
    // One round takes 650 ms.
    player->SetFrames(frames.Get(), 50);
    ASSERT_EQ(pile->GetSeatCount(), 3);
    EXPECT_EQ(pile->ShowTimeAt(0), 100);
    EXPECT_EQ(pile->ShowTimeAt(1), 200);
    EXPECT_EQ(pile->ShowTimeAt(2), 350);
    // The page remembers the frame set it came from, not only the single frame.
    EXPECT_EQ(dynamic_cast<CLQImage*>(pile->GetWidgetAt(2))->GetPicture(), frames.Get());

    Seat(control.Get(), CGPRect(0, 0, 40, 40));
    // Seated and painted before Play, so that the ticks below reach the pile through the window.
    Redraw();
    player->Play();
    EXPECT_EQ(pile->GetIndex(), 0);
    std::vector<int32_t> shown;
    for (uint64_t now = 10; now <= 1000; now += 10) {
        Tick(now);
        // Notes the index only when it differs from the last one, which turns a hundred ticks into
        // the order of the pages.
        if (shown.empty() || shown.back() != pile->GetIndex())
            shown.push_back(pile->GetIndex());
    }
    // With calls at the first 10 ms tick past their time, the changes fall at 120, 330, 690 and
    // 800. The next would come at 1010, just after the loop, so a longer loop needs a longer list.
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 0, 1}));
    player->Stop();
    // The index is read after Stop and then watched for another second, longer than the longest
    // page is shown.
    const int32_t stopped = pile->GetIndex();
    for (uint64_t now = 1010; now <= 2000; now += 10)
        Tick(now);
    EXPECT_EQ(pile->GetIndex(), stopped);
    EXPECT_FALSE(pile->IsPlaying());

    // Delays past the seat's width, and an extra delay that makes the sum negative.
    RefPtr<IQuiControl> other = MakeKitControl("media_player", "mp2");
    auto* otherPile = dynamic_cast<CLQImagePile*>(WidgetFromControl(other.Get()));
    // Adding INT_MAX to 300 does not fit an int, so the sum must be formed without overflow. It is
    // then held at 0xFFFF, the most a page can store.
    KitAs<IQuiMediaPlayer>(other)->SetFrames(frames.Get(), INT_MAX);
    KitAs<IQuiMediaPlayer>(other)->SetFrames(frames.Get(), INT_MIN);
    ASSERT_EQ(otherPile->GetSeatCount(), 6);
    EXPECT_EQ(otherPile->ShowTimeAt(2), 0xFFFF);
    // With INT_MIN the sum is negative, which is no time to show a page for, so the default is
    // used and not 0.
    EXPECT_EQ(otherPile->ShowTimeAt(5), kFlipDefaultShowMs);
}

} // namespace
