/*
 * Drives the font seter against a real texter and checks which elements it leaves in the text.
 * Each setter inserts an attribute element or updates the one just set, each End call inserts a
 * closing element, and text appended in between lands between them. Body flattens the resulting
 * list into short words, so a test can compare order and values at once.
 */
#include "gui/richtext/fonts/CGPTextFontSeter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/support/PassDoubles.h"

namespace {

// The body after the first row header as "kind:value" words: attributes "b1", ends "end6",
// characters their text.
std::vector<std::string> Body(CExTexter& texter)
{
    std::vector<std::string> body;
    // The element after the font packet is the first row header; collecting starts behind it.
    CSGPEntity* header = texter.GetFontPacket()->GetNext();
    for (CExTextElement* element : ElementsAfter(texter, header)) {
        if (auto* end = dynamic_cast<CExFontEnd*>(element); end != nullptr)
            body.push_back("end" + std::to_string(end->GetClosedKind()));
        else if (auto* word = dynamic_cast<CExTextWord*>(element); word != nullptr)
            body.emplace_back(word->GetBytes());
        else
            body.push_back("k" + std::to_string(element->GetKind()) + "=" +
                           std::to_string(element->GetValue()));
    }
    return body;
}

} // namespace

class CGPTextFontSeterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The element kinds are registered before any test asks the seter to insert one.
        RegisterFontElementsForTests();
        seter = texter.CreateFontSeter();
        ASSERT_NE(seter, nullptr);
    }
    // The seter is given back through its own Destroy while the texter member is still alive,
    // since members go after TearDown.
    void TearDown() override { seter->Destroy(); }

    CExTexter texter{false, true, '&'};
    IGPTextFontSeter* seter = nullptr;
};

TEST_F(CGPTextFontSeterTest, BuildsRunsByAppending)
{
    seter->SetBold(true);
    texter.AppendText("ab", 0);
    seter->EndBold();
    texter.AppendText("c", 0);
    EXPECT_EQ(Body(texter), (std::vector<std::string>{"k6=1", "a", "b", "end6", "c"}));
}

TEST_F(CGPTextFontSeterTest, SecondSetOfTheSameKindUpdatesTheFirst)
{
    seter->SetBold(true);
    seter->SetBold(false);
    seter->SetSize(12);
    seter->SetSize(14);
    // Setting bold to false does not close the run: it rewrites the value of the existing element,
    // 1 to 0, just as 12 becomes 14.
    EXPECT_EQ(Body(texter), (std::vector<std::string>{"k6=0", "k2=14"}));
}

TEST_F(CGPTextFontSeterTest, ValuesReachTheElements)
{
    seter->SetFace("Arial", "Courier");
    seter->SetInterval(-2);
    seter->SetShadow(-1, 3);
    seter->SetCarve(2, 5, 0xff00ff00U);
    seter->SetBackColor(0x123456U, 1);
    seter->SetScale(50, 200);
    // The elements stand in the order of the calls, so body[0] is the face and body[5] the scale.
    const std::vector<CExTextElement*> body = ElementsAfter(texter, texter.GetFontPacket()->GetNext());
    ASSERT_EQ(body.size(), 6U);
    auto* face = dynamic_cast<CExFontFace*>(body[0]);
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->GetFace(), "Arial");
    EXPECT_STREQ(face->GetFace2(), "Courier");
    EXPECT_EQ(body[1]->GetValue(), -2);
    EXPECT_EQ(body[2]->GetValue(), -1);
    EXPECT_EQ(body[3]->GetValue(), 2);
    EXPECT_EQ(body[4]->GetValue(), 0x123456);
    EXPECT_EQ(body[4]->GetValue2(), 1);
    EXPECT_EQ(body[5]->GetValue(), 50);
    EXPECT_EQ(body[5]->GetValue2(), 200);
}

TEST_F(CGPTextFontSeterTest, KindsWithoutAnElementInsertNothingButStillClose)
{
    seter->SetKind10(3);
    seter->SetKind11(-300);
    seter->EndKind10();
    seter->EndKind11();
    // Neither value, 3 nor -300, leaves an attribute element, yet both closing elements appear.
    EXPECT_EQ(Body(texter), (std::vector<std::string>{"end10", "end11"}));
}
