/*
 * Checks that paragraph formatting written through a setter lands on the paragraph header it was
 * made for. A test builds a document, gets a setter over its first or current paragraph, writes
 * through it, and reads back either through the setter or straight from the header. Setters are
 * declared after their document, so they are destroyed before it. Editable documents come from
 * EditFixture; the others are bare CExTexter objects, where a change simply stays.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/object/RefPtr.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/setters/CEtParagraphSeter.h"
#include "gui/richtext/setters/CExParagraphFormatAdapter.h"

namespace paragraph_seter_test {

// A setter ends its life through Destroy rather than a plain delete. unique_ptr calls its deleter
// only for a non-null pointer, so no check is needed here.
struct SeterDeleter
{
    void operator()(IGPTextParaSeter* seter) const { seter->Destroy(); }
};
using SeterPtr = std::unique_ptr<IGPTextParaSeter, SeterDeleter>;

// The cast gives null both for a document without a header and for a first header of another type.
CExTextRowHeaderRichEx* FirstParagraph(CExTexter& texter)
{
    return dynamic_cast<CExTextRowHeaderRichEx*>(texter.GetFirstRowHeader());
}

// With no suitable header the result is an empty pointer, which is why the tests assert on it
// before the first use.
SeterPtr SeterOver(CExTexter& texter)
{
    CExTextRowHeaderRichEx* header = FirstParagraph(texter);
    return SeterPtr(header != nullptr ? header->CreateParaSeter(&texter) : nullptr);
}

// The two setter calls on the edited document are two separate undo steps. The read-only document
// takes the same kind of change but has nothing to undo, so its values must survive the key.
TEST(ParagraphSeterTest, AlignmentAndIndentsUndoWhileEditedAndStayWhenReadOnly)
{
    EditFixture edited(true);
    edited.Append("ab");
    SeterPtr seter = SeterOver(edited.Texter());
    ASSERT_NE(seter, nullptr);
    // The starting alignment is read rather than assumed, so the last undo can be compared with
    // it.
    const int32_t oldAlign = seter->GetAlign(1);
    seter->SetAlign(1, 3);
    seter->SetIndents(2, 4);
    EXPECT_EQ(seter->GetAlign(1), 3);
    EXPECT_EQ(seter->GetIndent(2), 4);
    // Undo runs newest first: this one takes back SetIndents, so indent 2 drops from 4 to 0, and
    // only the next one restores the alignment.
    EXPECT_TRUE(edited.Key(edit_keys::kZ, edit_keys::kCtrl).handled);
    EXPECT_EQ(seter->GetIndent(2), 0);
    EXPECT_TRUE(edited.Key(edit_keys::kZ, edit_keys::kCtrl).handled);
    EXPECT_EQ(seter->GetAlign(1), oldAlign);

    CExTexter readOnly(false, true, 0);
    readOnly.AppendText("ab", 0);
    SeterPtr plain = SeterOver(readOnly);
    ASSERT_NE(plain, nullptr);
    plain->SetAlign(1, 3);
    plain->SetIndents(5, 9);
    int32_t result = -7;
    EXPECT_FALSE(readOnly.HandleKey(edit_keys::kZ, edit_keys::kCtrl, &result));
    EXPECT_EQ(plain->GetAlign(1), 3);
    EXPECT_EQ(plain->GetIndent(0), 9) << "an index outside 0-3 writes indent 0";
    EXPECT_EQ(plain->GetIndent(5), 9) << "and reads it";
}

// A step changes an indent by one and stops at 0 and 127. A negative start also ends at 0:
// stepping down from -5 gives 0, not -6.
TEST(ParagraphSeterTest, StepIndentStaysWithinTheByte)
{
    struct Case
    {
        const char* name;
        int index;
        int32_t start;
        bool increase;
        // Kept apart from the index that is stepped, because an index outside 0-3 lands on indent
        // 0: index 7 starting at 4 is read back as 5 at index 0.
        int checked;
        int32_t expected;
    };
    constexpr Case kCases[] = {
        {"down from 0", 0, 0, false, 0, 0},    {"down from 3", 1, 3, false, 1, 2},
        {"up from 0", 2, 0, true, 2, 1},       {"index 7 is indent 0", 7, 4, true, 0, 5},
        {"up from 127", 3, 127, true, 3, 127}, {"down from -5", 0, -5, false, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CExTexter texter(false, true, 0);
        SeterPtr seter = SeterOver(texter);
        ASSERT_NE(seter, nullptr);
        // The start value goes straight to the header, so StepIndent is the only setter call that
        // can change it.
        FirstParagraph(texter)->SetIndent(c.index, c.start);
        seter->StepIndent(c.index, c.increase);
        EXPECT_EQ(seter->GetIndent(c.checked), c.expected);
    }
}

// Everything is written before anything is read back, so a write that spilled into another field
// would make one of the later checks fail. Two values are too wide on purpose: 0x1d keeps only
// 0xd, and 0x1ff keeps only 0x7f.
TEST(ParagraphSeterTest, WordFieldsKeepTheirNeighbours)
{
    CExTexter texter(false, true, 0);
    SeterPtr seter = SeterOver(texter);
    ASSERT_NE(seter, nullptr);
    seter->SetBulletType(7);
    seter->SetSpacing(1, 11);
    seter->SetSpacing(2, 12);
    seter->SetUserNibble1(0x1d);
    seter->SetHangingBullet(false);
    seter->SetJustifyHeader(true);
    seter->SetKeepHeader(false);
    seter->SetKeepLetterSpacing(true);
    seter->SetOpenshut(5);
    seter->SetUserNibble2(9);
    seter->SetTabWidth(0x1ff);
    seter->SetTabMode(2);
    seter->SetTabStyle(6);
    seter->SetScanMode(3);
    EXPECT_EQ(seter->GetBulletType(), 7);
    EXPECT_EQ(seter->GetSpacing(1), 11);
    EXPECT_EQ(seter->GetSpacing(2), 12);
    EXPECT_EQ(seter->GetUserNibble1(), 0xd) << "low four bits";
    EXPECT_FALSE(seter->GetHangingBullet());
    EXPECT_TRUE(seter->GetJustifyHeader());
    EXPECT_FALSE(seter->GetKeepHeader());
    EXPECT_TRUE(seter->GetKeepLetterSpacing());
    EXPECT_EQ(seter->GetOpenshut(), 5);
    EXPECT_EQ(seter->GetUserNibble2(), 9);
    EXPECT_EQ(seter->GetTabWidth(), 0x7f) << "low seven bits";
    EXPECT_EQ(seter->GetTabMode(), 2);
    EXPECT_EQ(seter->GetTabStyle(), 6);
    EXPECT_EQ(seter->GetScanMode(), 3);

    CGPFont bold;
    bold.SetBold(true);
    bold.SetFace("Serif");
    seter->SetBulletFont(&bold);
    // A null font is ignored: the bullet font set one line earlier must still be bold.
    seter->SetBulletFont(nullptr);
    EXPECT_TRUE(seter->GetBulletFont()->IsBold());
    // The paragraph font is changed in place through its getter, so the reset has something to
    // clear.
    seter->GetParagraphFont()->CopyFrom(&bold);
    seter->ResetParagraphFont();
    EXPECT_STREQ(seter->GetParagraphFont()->GetFace(), "");
    EXPECT_FALSE(seter->GetParagraphFont()->IsBold());
}

// A border side can only be switched while a border exists. Before NewBorder the write is dropped
// and the side reads as 0; afterwards it follows each write until ClearBorder removes the border
// again.
TEST(ParagraphSeterTest, BorderSidesNeedABorder)
{
    CExTexter texter(false, true, 0);
    SeterPtr seter = SeterOver(texter);
    ASSERT_NE(seter, nullptr);
    EXPECT_EQ(seter->GetBorderSide(2), 0);
    seter->SetBorderSide(2, 1);
    EXPECT_EQ(seter->GetBorderSide(2), 0);
    EXPECT_EQ(FirstParagraph(texter)->GetBorder(), nullptr) << "no border made on the way";

    CGPBorderPens* border = seter->NewBorder();
    ASSERT_NE(border, nullptr);
    seter->SetBorderSide(2, 1);
    EXPECT_EQ(seter->GetBorderSide(2), 1);
    seter->SetBorderSide(2, 0);
    EXPECT_EQ(seter->GetBorderSide(2), 0);
    seter->ClearBorder();
    EXPECT_EQ(FirstParagraph(texter)->GetBorder(), nullptr);
    EXPECT_NE(seter->NewShading(), nullptr);
    EXPECT_NE(seter->NewCover(), nullptr);
    seter->ClearShading();
    seter->ClearCover();
    EXPECT_EQ(FirstParagraph(texter)->GetShading(), nullptr);
    EXPECT_EQ(FirstParagraph(texter)->GetCover(), nullptr);
}

// Copying must produce independent objects, while comparing must go by content. The model gets
// different values per field and index, so a mixed-up pair would show.
TEST(ParagraphSeterTest, FormatCopiesFromAnotherParagraphAndCompares)
{
    CExTexter source(false, true, 0);
    CExTextRowHeaderRichEx* model = FirstParagraph(source);
    ASSERT_NE(model, nullptr);
    for (int i = 0; i < 4; ++i)
        model->SetIndent(i, i + 2);
    model->SetSpacing(0, 3);
    model->SetSpacing(1, 4);
    model->SetSpacing(2, 5);
    model->SetAlign(1, 2);
    model->SetAlign(0, 1);
    model->SetBulletType(6);
    model->GetParagraphFont()->SetBold(true);
    model->NewBorder();
    model->GetBorder()->Ensure(1)->width = 3;
    model->NewShading();
    model->GetShading()->SetColor(0xff112233);
    model->NewCover();
    // The adapter keeps reading the model instead of taking a snapshot: the border width changed
    // further down is seen by a later EqualsFormat with the same adapter.
    RefPtr<CExParagraphFormatAdapter> adapter =
        RefPtr<CExParagraphFormatAdapter>::Adopt(new CExParagraphFormatAdapter(model));

    CExTexter target(false, true, 0);
    SeterPtr seter = SeterOver(target);
    ASSERT_NE(seter, nullptr);
    EXPECT_FALSE(seter->EqualsFormat(adapter.Get()));
    EXPECT_FALSE(seter->EqualsFormat(nullptr));
    seter->CopyFormat(adapter.Get());
    // Copying from null must leave the format just copied untouched; the checks below would fail
    // if it reset anything.
    seter->CopyFormat(nullptr);
    CExTextRowHeaderRichEx* copy = FirstParagraph(target);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(copy->GetIndent(i), i + 2) << i;
    EXPECT_EQ(copy->GetSpacing(0), 3);
    EXPECT_EQ(copy->GetSpacing(1), 4);
    EXPECT_EQ(copy->GetSpacing(2), 5);
    EXPECT_EQ(copy->GetAlign(1), 2);
    EXPECT_EQ(copy->GetAlign(0), 1);
    EXPECT_EQ(copy->GetBulletType(), 6);
    EXPECT_TRUE(copy->GetParagraphFont()->IsBold());
    ASSERT_NE(copy->GetBorder(), nullptr);
    EXPECT_NE(copy->GetBorder(), model->GetBorder()) << "a fresh border, not the shared one";
    EXPECT_TRUE(copy->GetBorder()->IsEqual(model->GetBorder()));
    ASSERT_NE(copy->GetShading(), nullptr);
    EXPECT_NE(copy->GetShading(), model->GetShading());
    EXPECT_EQ(copy->GetShading()->GetColor(), 0xff112233U);
    EXPECT_NE(copy->GetCover(), nullptr);
    EXPECT_TRUE(seter->EqualsFormat(adapter.Get()));

    // The model's border goes from 3 to 4 while the copy stays at 3, so the two formats stop being
    // equal.
    model->GetBorder()->Ensure(1)->width = 4;
    EXPECT_FALSE(seter->EqualsFormat(adapter.Get())) << "the copy does not follow the source";

    // This setter and the adapter look at the same paragraph. Once border, shading and cover are
    // cleared, both sides lack them, and two missing objects have to count as equal.
    SeterPtr self = SeterOver(source);
    model->ClearBorder();
    model->ClearShading();
    model->ClearCover();
    EXPECT_TRUE(self->EqualsFormat(adapter.Get()));
}

// With a caret the current paragraph is the one holding it; in the read-only document, which has
// none placed, it is the last one.
TEST(ParagraphSeterTest, CurrentParagraphIsTheCaretsOrTheLast)
{
    EditFixture edited(true);
    edited.Append("ab\ncd\nef");
    edited.Layout();
    // Position 4 falls in the middle paragraph, so neither the first nor the last could be picked
    // by accident.
    edited.PlaceCaret(4);
    SeterPtr atCaret(CreateCurrentParagraphSeter(&edited.Texter()));
    ASSERT_NE(atCaret, nullptr);
    atCaret->SetBulletType(9);
    EXPECT_EQ(FirstParagraph(edited.Texter())->GetBulletType(), 0);
    auto* second =
        dynamic_cast<CExTextRowHeaderRichEx*>(edited.Texter().FindParagraphHeader(edited.StopAfter(4)));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetBulletType(), 9);

    CExTexter readOnly(false, true, 0);
    readOnly.AppendText("ab\ncd", 0);
    SeterPtr last(CreateCurrentParagraphSeter(&readOnly));
    ASSERT_NE(last, nullptr);
    last->SetBulletType(4);
    // A null position makes FindParagraphHeader answer with the header of the last paragraph, here
    // the one holding "cd".
    EXPECT_EQ(dynamic_cast<CExTextRowHeaderRichEx*>(readOnly.FindParagraphHeader(nullptr))->GetBulletType(),
              4);
    EXPECT_EQ(FirstParagraph(readOnly)->GetBulletType(), 0);

    // The second constructor argument is false only here, and such a document gives no paragraph
    // setter. A null document gives none either.
    CExTexter plainText(false, false, 0);
    EXPECT_EQ(CreateCurrentParagraphSeter(&plainText), nullptr);
    EXPECT_EQ(CreateCurrentParagraphSeter(nullptr), nullptr);
}

} // namespace paragraph_seter_test
