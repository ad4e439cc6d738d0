/*
 * Drives the word box and rich box controls through their interfaces, and the rich box also by
 * named calls and properties, then compares what the getters report. The kit makes the controls; a
 * rich box from MakeRichBox is owned by the fixture's control member while the test works on a raw
 * interface pointer. The tables of named calls and properties run in order on one box, so a row's
 * expected state includes what earlier rows left behind. Tests that need layout seat their
 * controls first and then call Redraw, which arranges and draws them.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiRichBox.h"
#include "QUI/IQuiWordbox.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/text/rich/CLQRichBox.h"
#include "gui/layouts/text/wordbox/CLQWordbox.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Adopt takes over the reference the new value starts with, so the returned pointer is its owner
// and no extra release is needed.
RefPtr<IBDValue> IntValue(int32_t number)
{
    auto value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
    value->SetInt(&number);
    return value;
}

RefPtr<IBDValue> StringValue(const char* text)
{
    auto value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    value->SetString(text);
    return value;
}

// The pair GetWrap reports. The defaulted comparison lets a whole pair be checked in one
// EXPECT_EQ, so a call that changes the mode but not the count, or the reverse, fails.
struct Wrap
{
    uint8_t mode;
    int32_t count;
    bool operator==(const Wrap&) const = default;
};

// Starts from 99 and 99, values no case here expects, so a GetWrap that writes nothing fails the
// comparison instead of passing as the default {0, 0}.
Wrap WrapOf(IQuiRichBox* box)
{
    Wrap wrap{99, 99};
    box->GetWrap(&wrap.mode, &wrap.count);
    return wrap;
}

class WordAndRichBoxControlsTest : public ControlKitTest
{
protected:
    // The returned pointer is borrowed: it lives as long as something holds the control. A second
    // call overwrites the member, so a test that needs several boxes must keep its own reference
    // to each one. The result is null if the control does not answer IQuiRichBox.
    IQuiRichBox* MakeRichBox()
    {
        control = MakeKitControl("rich_box", "r");
        return dynamic_cast<IQuiRichBox*>(control.Get());
    }

    RefPtr<IQuiControl> control;
};

TEST_F(WordAndRichBoxControlsTest, TheCreatorsMakePlainKindsWithTheirDefaults)
{
    // Both ways of making a control must give the same defaults: by kind with a null argument
    // list, and by creator with a list that holds just the name.
    for (bool byCreator : {false, true}) {
        SCOPED_TRACE(byCreator ? "by creator name" : "with a null list");
        RefPtr<IQuiControl> word = byCreator ? MakeKitControlByCreator("CreateWordbox", "w")
                                             : MakeKitControl("wordbox", "w", nullptr);
        auto* wordbox = dynamic_cast<IQuiWordbox*>(word.Get());
        ASSERT_NE(wordbox, nullptr);
        EXPECT_EQ(dynamic_cast<CLQWordboxWithFont*>(WidgetFromControl(word.Get())), nullptr) << "plain";
        EXPECT_EQ(wordbox->GetFont(), nullptr);
        EXPECT_STREQ(wordbox->GetText(), "");
        EXPECT_STREQ(word->GetName(), "w");

        RefPtr<IQuiControl> rich = byCreator ? MakeKitControlByCreator("CreateRichBox", "r")
                                             : MakeKitControl("rich_box", "r", nullptr);
        auto* box = dynamic_cast<IQuiRichBox*>(rich.Get());
        ASSERT_NE(box, nullptr);
        EXPECT_NE(dynamic_cast<CLQRichBox*>(WidgetFromControl(rich.Get())), nullptr);
        EXPECT_EQ(box->GetHorzInterval(), 0);
        EXPECT_EQ(box->GetVertInterval(), 0);
        EXPECT_EQ(WrapOf(box), (Wrap{0, 0}));
        EXPECT_EQ(box->GetEllipsisSeat(true), nullptr);
        EXPECT_EQ(box->GetEllipsisSeat(false), nullptr);
    }
}

TEST_F(WordAndRichBoxControlsTest, TheWithFontWordBoxKeepsOneFontAndCopiesItsText)
{
    // The creator's list becomes (true, "w"), because the kit puts the name after the given
    // values. The leading true is what selects the with-font widget here; without it the first
    // test gets a plain one.
    RefPtr<IQuiControl> word = MakeKitControlByCreator("CreateWordbox", "w", {KitBool(true)});
    auto* wordbox = dynamic_cast<IQuiWordbox*>(word.Get());
    ASSERT_NE(wordbox, nullptr);
    EXPECT_NE(dynamic_cast<CLQWordboxWithFont*>(WidgetFromControl(word.Get())), nullptr);
    CGPFont* font = wordbox->GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(wordbox->GetFont(), font) << "the same font object";

    std::string text = "ab";
    wordbox->SetText(text.c_str());
    text = "zz"; // the control kept a copy
    EXPECT_STREQ(wordbox->GetText(), "ab");
    // Null text is accepted and clears the box: it reads back as an empty string, not as null.
    wordbox->SetText(nullptr);
    EXPECT_STREQ(wordbox->GetText(), "");
}

TEST_F(WordAndRichBoxControlsTest, WordBoxTextsOfAnySizeAndBytesAreKept)
{
    RefPtr<IQuiControl> word = MakeKitControl("wordbox", "w");
    auto* wordbox = dynamic_cast<IQuiWordbox*>(word.Get());
    const std::string big(1 << 20, 'x');
    // As UTF-8 this is broken in three ways: C3 is followed by 28, which is no continuation byte,
    // FF can never occur, and F0 9F is a four-byte sequence cut short. It holds no zero byte, so
    // the C string passed to SetText carries all of it.
    const std::string invalid = "a\xC3\x28\xFF\xF0\x9F";
    for (const std::string& text : {big, invalid}) {
        wordbox->SetText(text.c_str());
        EXPECT_EQ(std::string(wordbox->GetText()), text);
    }
    Seat(word.Get(), {0, 0, 100, 20});
    Redraw(); // measures and draws the invalid bytes without a fault
}

TEST_F(WordAndRichBoxControlsTest, RichBoxNamesSetTheIntervalsAndTheWrap)
{
    IQuiRichBox* box = MakeRichBox();
    ASSERT_NE(box, nullptr);
    // Set beforehand to a value other than the default 0, so that a property writing to the wrong
    // axis, or to both, is noticed below.
    box->SetHorzInterval(7);

    EXPECT_EQ(control->SetProperty("vert_interval", IntValue(5).Get(), 0, 0), kCallDone);
    EXPECT_EQ(box->GetVertInterval(), 5);
    EXPECT_EQ(box->GetHorzInterval(), 7) << "the horizontal interval is unchanged";

    struct Case
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> arguments;
        int status;
        Wrap after;
    };
    // The rows share one box, so the order matters. The first sets {2, 3}, and the three refused
    // calls must leave exactly that pair, which shows that arguments are checked before anything
    // is stored. The count comes first and the keyword second; INT_MIN is kept as given, without a
    // lower limit.
    const Case kCalls[] = {
        {"(count, mode)", {IntValue(3), StringValue("size")}, kCallDone, {2, 3}},
        {"(mode, count) is refused", {StringValue("size"), IntValue(9)}, kCallBadArgumentKind, {2, 3}},
        {"one argument", {IntValue(3)}, kCallBadArgumentCount, {2, 3}},
        {"an unknown keyword", {IntValue(8), StringValue("bogus")}, kCallBadArgumentKind, {2, 3}},
        {"num at the smallest count", {IntValue(INT_MIN), StringValue("num")}, kCallDone, {1, INT_MIN}},
    };
    for (const Case& c : kCalls) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValueList> list = KitArguments(c.arguments);
        EXPECT_EQ(control->Call("SetWrap", list.Get(), nullptr, nullptr, 0), c.status);
        EXPECT_EQ(WrapOf(box), c.after);
    }

    struct PropertyCase
    {
        const char* text;
        int status;
        Wrap after;
    };
    // Here one text carries both parts as keyword:count. "autofit_size:4" gives mode 3 and count
    // 4; 99999999999 is beyond 2147483647 and is held at INT_MAX rather than wrapped; "size" with
    // no count resets the count to 0. The unknown word leaves the {3, 4} of the row before.
    const PropertyCase kProperties[] = {
        {"autofit_size:4", kCallDone, {3, 4}},
        {"bogus", kCallBadArgumentKind, {3, 4}},
        {"num:99999999999", kCallDone, {1, INT_MAX}},
        {"size", kCallDone, {2, 0}},
    };
    for (const PropertyCase& c : kProperties) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(control->SetProperty("wrap", StringValue(c.text).Get(), 0, 0), c.status);
        EXPECT_EQ(WrapOf(box), c.after);
    }
    // The property takes its setting as text, so an integer value is refused even though the count
    // is a number.
    EXPECT_EQ(control->SetProperty("wrap", IntValue(3).Get(), 0, 0), kCallBadArgumentKind);
}

TEST_F(WordAndRichBoxControlsTest, RichBoxIntervalsByNameKeepTo16Bits)
{
    IQuiRichBox* box = MakeRichBox();
    struct Case
    {
        const char* name;
        bool method;
        int32_t value;
        int16_t horizontal;
        int16_t vertical;
    };
    // Values beyond 16 bits are held at the nearest limit, not cut to their low bits: 70000
    // becomes 32767, where cutting would give 4464, and INT_MIN becomes -32768, where cutting
    // would give 0. Each row also expects the other axis as an earlier row left it, so the rows
    // cannot be reordered freely.
    const Case kCases[] = {
        {"SetHorzInterval", true, -32768, -32768, 0},
        {"SetVertInterval", true, 70000, -32768, 32767},
        {"horz_interval", false, 12, 12, 32767},
        {"vert_interval", false, INT_MIN, 12, -32768},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.method) {
            RefPtr<IBDValueList> list = KitArguments({IntValue(c.value)});
            EXPECT_EQ(control->Call(c.name, list.Get(), nullptr, nullptr, 0), kCallDone);
        } else {
            EXPECT_EQ(control->SetProperty(c.name, IntValue(c.value).Get(), 0, 0), kCallDone);
        }
        EXPECT_EQ(box->GetHorzInterval(), c.horizontal);
        EXPECT_EQ(box->GetVertInterval(), c.vertical);
    }
    // A numeric text is not converted: the argument's kind must match. A null list counts as no
    // arguments, so it fails on the count and not on the kind.
    RefPtr<IBDValueList> text = KitArguments({StringValue("5")});
    EXPECT_EQ(control->Call("SetVertInterval", text.Get(), nullptr, nullptr, 0), kCallBadArgumentKind);
    EXPECT_EQ(control->Call("SetVertInterval", nullptr, nullptr, nullptr, 0), kCallBadArgumentCount);
    // A name of the box-base table still answers.
    EXPECT_EQ(control->SetProperty("direction", StringValue("vert").Get(), 0, 0), kCallDone);
    EXPECT_EQ(box->GetDirection(), 1);
    box->SetIntervals(-32768, -32768);
    Seat(control.Get(), {0, 0, 100, 40});
    Redraw(); // an empty box with the widest negative gaps
}

TEST_F(WordAndRichBoxControlsTest, RichBoxEllipsisSeatsSeatOptionAndWrapOptions)
{
    IQuiRichBox* box = MakeRichBox();
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    // The two ellipsis sides are independent, and a seat comes into being when a control is set on
    // its side. Checking the true side after each step on the false side shows that nothing leaks
    // across.
    box->SetEllipsisControl(false, face.Get());
    IGPWidgetSeat* seat = box->GetEllipsisSeat(false);
    ASSERT_NE(seat, nullptr) << "the false pair's seat is made";
    EXPECT_EQ(box->GetEllipsisSeat(true), nullptr);
    EXPECT_EQ(box->GetEllipsisControl(false), face.Get());
    EXPECT_EQ(box->GetEllipsisControl(true), nullptr);
    box->SetEllipsisByte(false, 3);
    EXPECT_EQ(box->GetEllipsisByte(false), 3);
    EXPECT_EQ(box->GetEllipsisByte(true), 0);
    box->SetEllipsisControl(true, nullptr); // makes no seat
    EXPECT_EQ(box->GetEllipsisSeat(true), nullptr);

    RefPtr<IQuiControl> child = MakeKitFace(0xFF00FF00);
    IGPWidgetSeat* childSeat = box->AddItem(child.Get(), false);
    auto* childImpl = SeatImplOf(childSeat);
    ASSERT_NE(childImpl, nullptr);
    box->SetSeatOption(childSeat, true);
    EXPECT_EQ(childImpl->GetFlagByte() & 0x20, 0x20) << "option bit 5";
    box->SetSeatOption(childSeat, false);
    EXPECT_EQ(childImpl->GetFlagByte() & 0x20, 0);
    box->SetSeatOption(nullptr, true); // nothing
    // This seat belongs to the fixture's top panel and not to the rich box, so SetSeatOption must
    // leave its flags alone.
    RefPtr<IQuiControl> outside = MakeKitFace(0xFF00FF00);
    IGPWidgetSeatImpl* foreign = Seat(outside.Get(), {0, 0, 10, 10});
    box->SetSeatOption(foreign, true); // another layout's seat: nothing
    EXPECT_EQ(foreign->GetFlagByte() & 0x20, 0);

    auto* widget = dynamic_cast<CLQRichBox*>(WidgetFromControl(control.Get()));
    // Sets two bits that SetWrapOptions does not own, straight on the widget, to show that it
    // changes its own bits and nothing else. Its two flags are written together: (true, false)
    // sets kRichBoxSpread, and the following (false, true) clears that bit as it sets
    // kRichBoxSpreadBetween.
    widget->SetWrapOption(kRichBoxLinesValid | 0x80, true);
    box->SetWrapOptions(true, false);
    EXPECT_EQ(widget->GetWrapOptions(), kRichBoxLinesValid | kRichBoxSpread | 0x80) << "other bits kept";
    box->SetWrapOptions(false, true);
    EXPECT_EQ(widget->GetWrapOptions(), kRichBoxLinesValid | kRichBoxSpreadBetween | 0x80);
}

// Five 40-pixel faces in a 100-pixel rich box: the box hands its wrap settings to its
// layouter, which breaks the rows by the mode.
TEST_F(WordAndRichBoxControlsTest, RichBoxChildrenWrapIntoRowsByTheMode)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t count;
        int32_t lineEnd; // the face whose seat option marks a line end, -1 none
        std::vector<CGPPoint> origins;
    };
    // Origins are relative to the box. Rows are 14 apart: a face is 10 high and the vertical
    // interval is 4. At the box's width, the third face would run from 80 to 120, past 100, so it
    // opens the row at 14. In the last case the mark on face 1 ends the first row after one face;
    // the count then restarts, giving faces 1 and 2, then 3 and 4.
    const Case kCases[] = {
        {"one row", 0, 0, -1, {{0, 0}, {40, 0}, {80, 0}, {120, 0}, {160, 0}}},
        {"two a row", 1, 2, -1, {{0, 0}, {40, 0}, {0, 14}, {40, 14}, {0, 28}}},
        {"at the box's width", 2, 0, -1, {{0, 0}, {40, 0}, {0, 14}, {40, 14}, {0, 28}}},
        // Mode 3 asks a child that passes the width whether it splits; a face does not break,
        // but it would end past the width, so it opens a row as in mode 2.
        {"the HTML body's mode", 3, 0, -1, {{0, 0}, {40, 0}, {0, 14}, {40, 14}, {0, 28}}},
        // A marked seat starts a new row though the row has room, and the count restarts.
        {"a line end in one row", 0, 0, 2, {{0, 0}, {40, 0}, {0, 14}, {40, 14}, {80, 14}}},
        {"a line end before the count", 1, 2, 1, {{0, 0}, {0, 14}, {40, 14}, {0, 28}, {40, 28}}},
    };
    // Every box is seated before the first drawing; each at its own place.
    const CGPPoint kPlaces[] = {{0, 0}, {150, 0}, {0, 100}, {150, 100}, {0, 200}, {150, 200}};
    // MakeRichBox replaces the member on each turn, so these lists keep the boxes and faces
    // referenced until their rectangles are read after the single Redraw.
    std::vector<RefPtr<IQuiControl>> boxes;
    std::vector<std::vector<RefPtr<IQuiControl>>> faces(std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i) {
        IQuiRichBox* box = MakeRichBox();
        boxes.push_back(control);
        box->SetWrap(kCases[i].mode, kCases[i].count);
        box->SetVertInterval(4);
        for (uint32_t f = 0; f < 5; ++f) {
            faces[i].push_back(MakeKitFace(0xFF000000u | (0x30u * f)));
            // 15 + 10 + 15: the face measures 40 wide.
            dynamic_cast<IQuiControlX*>(faces[i].back().Get())->SetMarginsHV(15, 0);
            IGPWidgetSeat* seat = box->AddItem(faces[i].back().Get(), false);
            if (static_cast<int32_t>(f) == kCases[i].lineEnd)
                box->SetSeatOption(seat, true);
        }
        const CGPPoint at = kPlaces[i];
        // Some places overlap once a row runs past its box, as the first case does up to x 200,
        // and the last two start at the lower edge of the kit's 300 by 200 window. Neither
        // matters, because the test compares arranged rectangles and not pixels.
        Seat(control.Get(), {at.x, at.y, at.x + 100, at.y + 60});
    }
    Redraw();
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].name);
        std::vector<CGPPoint> origins;
        for (const RefPtr<IQuiControl>& face : faces[i]) {
            CGPRect rect;
            // Taking the box's place away from the window rectangle gives an origin that can be
            // compared across boxes.
            WidgetFromControl(face.Get())->GetRectInWindow(nullptr, &rect);
            EXPECT_EQ(rect.Width(), 40);
            origins.emplace_back(rect.left - kPlaces[i].x, rect.top - kPlaces[i].y);
        }
        EXPECT_EQ(origins, kCases[i].origins);
    }
}

} // namespace
