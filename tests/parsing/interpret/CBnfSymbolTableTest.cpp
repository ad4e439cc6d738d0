#include "parsing/interpret/CBnfSymbolTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/ILexCondition.h"

namespace {

// Records the ranges it is given.
class RangeCondition final : public ILexCondition
{
public:
    void AddString(const char*) override {}
    void AddRange(uint8_t low, uint8_t high) override
    {
        // Written as decimal codes in call order, so A to Z is kept as 65-90.
        m_ranges.push_back(std::to_string(low) + "-" + std::to_string(high));
    }
    void AddChar(uint8_t) override {}
    void SetNegated(bool) override {}
    int ToCharTable(uint8_t*, LexCharTable) override { return 0; }
    ILexCondition* GetNext() override { return nullptr; }

    std::vector<std::string> m_ranges;
};

TEST(CBnfSymbolTableTest, TokenIdsStartAtTwoAndIgnoreCase)
{
    CBnfSymbolTable table;
    int32_t id = 0;
    EXPECT_FALSE(table.FindTokenId("for", &id));
    // The failed search added nothing: the last id is 1, just below the first one given out.
    EXPECT_EQ(table.GetLastTokenId(), 1);
    EXPECT_EQ(table.GetTokenId("for"), 2);
    EXPECT_EQ(table.GetTokenId("x"), 3);
    EXPECT_EQ(table.GetTokenId("FOR"), 2);
    EXPECT_TRUE(table.FindTokenId("For", &id));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(table.GetLastTokenId(), 3);
}

struct CharSetCase
{
    const char* name;
    std::vector<std::pair<uint8_t, uint8_t>> ranges;
    const char* removed;
    int32_t count;
    const char* classText;
    std::vector<std::string> conditionRanges;
};

TEST(CBnfSymbolTableTest, CharSetsCountTheirMembersAndGiveTheirRuns)
{
    // The range 0-9 has 10 members and 5-F reaches code 70, so their union 48 to 70 counts 23, not
    // 28. From 0x20 to 0x7E there are 95 characters; removing the quote and the closing angle
    // bracket, named twice, leaves 93. Byte 0 counts as a member and is in the run 0-2, but the
    // class text starts at 1. A slash is written before dash, slash, bracket and caret.
    const CharSetCase cases[] = {
        {"two runs", {{'A', 'Z'}, {'a', 'z'}}, "", 52, "[A-Za-z]", {"65-90", "97-122"}},
        {"inverted bounds", {{'9', '0'}}, "", 10, "[0-9]", {"48-57"}},
        {"overlapping ranges count once", {{'0', '9'}, {'5', 'F'}}, "", 23, "[0-F]", {"48-70"}},
        {"removed characters split a run, once each",
         {{0x20, 0x7E}},
         "\">>",
         93,
         "[ -!#-=?-~]",
         {"32-33", "35-61", "63-126"}},
        {"slash, caret, bracket and dash",
         {{'-', '-'}, {'/', '/'}, {']', '^'}},
         "",
         4,
         "[/-///]-/^]",
         {"45-45", "47-47", "93-94"}},
        {"byte 0 only in conditions", {{0, 2}}, "", 3, "[\x01-\x02]", {"0-2"}},
        {"empty", {}, "", 0, "", {}},
    };
    for (const CharSetCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBnfSymbolTable table;
        CBnfCharSet* set = table.DefineCharSet("SET");
        ASSERT_NE(set, nullptr);
        for (const auto& [low, high] : c.ranges)
            set->AddRange(low, high);
        // Runs after all ranges are in, because a range added later would put removed characters
        // back.
        set->RemoveChars(c.removed);
        EXPECT_EQ(set->GetMemberCount(), c.count);
        EXPECT_EQ(set->ToClassText(), c.classText);
        RangeCondition condition;
        // The set was defined as SET, so this also needs a lookup that ignores letter case.
        table.AddCharSetToCondition(&condition, "set");
        EXPECT_EQ(condition.m_ranges, c.conditionRanges);
    }
}

TEST(CBnfSymbolTableTest, CharSetsAreFoundByNameNewestFirst)
{
    CBnfSymbolTable table;
    CBnfCharSet* digit = table.DefineCharSet("DIGIT");
    digit->AddRange('0', '9');
    EXPECT_EQ(table.DefineCharSet("digit"), digit); // the same set, not emptied
    EXPECT_EQ(digit->GetMemberCount(), 10);
    EXPECT_EQ(table.FindCharSet("Digit"), digit);
    EXPECT_EQ(table.FindCharSet("ALPHA"), nullptr);
    RangeCondition condition;
    table.AddCharSetToCondition(&condition, "ALPHA");
    // A null condition and an unknown set name are both passed over without effect.
    table.AddCharSetToCondition(nullptr, "DIGIT");
    EXPECT_TRUE(condition.m_ranges.empty());
}

} // namespace
