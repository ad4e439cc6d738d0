/*
 * Checks how condition text becomes a chain of one-byte conditions, and how such chains split the
 * byte values into classes. Parsed text goes through Describe, which walks the chain and prints
 * each link for comparison. The partition test instead feeds texts in one after another, then
 * reads the classes back as a list and as a byte map.
 */
#include "parsing/scanners/CLexScannerCondition.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/ILexCondition.h"
#include "LEX/LexErrors.h"
#include "common/text/CLQString.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/support/ScannerPtr.h"

namespace {

// The parsed chain, each condition in bracket form.
std::vector<std::string> Describe(ILexCondition* first)
{
    std::vector<std::string> described;
    for (ILexCondition* condition = first; condition != nullptr; condition = condition->GetNext()) {
        CLQString text;
        static_cast<CLexTransCondition*>(condition)->Describe(text);
        described.push_back(text.GetText());
    }
    return described;
}

TEST(CLexScannerConditionTest, ParsesOneConditionPerPosition)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> expected;
    };
    // A slash escapes the next character, so "/]" does not close the class. Members print in the
    // reverse of their written order: "[/t/n]" gives "[\n\t]".
    const Case cases[] = {
        {"abc", {"a", "b", "c"}}, {"[0-9]x", {"[0-9]", "x"}}, {"^a/.", {"[^a]", "."}},
        {"[^/]>]", {"[^>]]"}},    {"[/t/n]", {"[\n\t]"}},     {"{Digit}+", {"[0-9]", "+"}},
    };
    ScannerPtr<ILexScannerCondition> scanner(CreateLexScannerCondition());
    ASSERT_NE(scanner, nullptr);
    // Defined as "digit" but used as "{Digit}": the lookup ignores case. The "+" after it is an
    // ordinary character here, not a repetition.
    ASSERT_TRUE(scanner->DefineCondition("digit", "[0-9]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(scanner->Parse(c.text)), c.expected);
    }
}

TEST(CLexScannerConditionTest, DotMatchesEveryByte)
{
    ScannerPtr<ILexScannerCondition> scanner(CreateLexScannerCondition());
    auto* dot = static_cast<CLexTransCondition*>(scanner->Parse("."));
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->Match(0));
    EXPECT_TRUE(dot->Match(-1));
}

TEST(CLexScannerConditionTest, MalformedTextsParseToNothingAndStayFailed)
{
    // "pair" is defined, but as two characters, so it cannot stand for one position.
    const char* const texts[] = {"a[]", "{undefined}", "{pair}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ScannerPtr<ILexScannerCondition> scanner(CreateLexScannerCondition());
        ASSERT_TRUE(scanner->DefineCondition("pair", "ab"));
        EXPECT_EQ(scanner->Parse(text), nullptr);
        EXPECT_EQ(static_cast<CLexScannerCondition*>(scanner.get())->GetError(), kLexErrorClass);
        // Valid text is refused as well, because the first error sticks to the scanner.
        EXPECT_EQ(scanner->Parse("a"), nullptr);
    }
}

TEST(CLexScannerConditionTest, PartitionRefinesByEachCondition)
{
    ScannerPtr<ILexScannerCondition> scanner(CreateLexScannerCondition());
    ASSERT_TRUE(scanner->AddToPartition("[a-z]"));
    // Each position refines separately: [m-p] splits a-z in two, then x leaves the remainder a-l,
    // q-z.
    ASSERT_TRUE(scanner->AddToPartition("[m-p]x"));
    std::vector<std::string> classes;
    for (const CLexPartitionClass* c = scanner->FirstClass(); c != nullptr; c = scanner->NextClass(c)) {
        CLQString text;
        text.Assign("stale");
        ASSERT_EQ(scanner->PrintClass(c, &text), &text);
        classes.push_back(text.GetText());
    }
    // A split-off part goes right after the class it came from.
    EXPECT_EQ(classes, (std::vector<std::string>{"a - l, q - w, y - z", "x", "m - p"}));
    uint8_t map[256];
    // The filler shows which bytes belong to no class, since FillClassMap leaves their entries
    // alone. Classes are numbered from 1 in list order.
    std::fill(std::begin(map), std::end(map), uint8_t{0xEE});
    EXPECT_EQ(scanner->FillClassMap(map), 3);
    EXPECT_EQ(map['n'], 3);
    EXPECT_EQ(map['x'], 2);
    EXPECT_EQ(map['0'], 0xEE);
}

} // namespace
