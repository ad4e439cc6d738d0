/*
 * Checks the two functions that turn a style's kind code into a number of variants and a widget
 * state into an index among them. The low six bits of the code are the kind; 0x40 and 0x80 add
 * variants to some kinds. The tables pin down exact values, and a last test runs through the 256
 * codes to show that the index stays below the count even for wild states.
 */
#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "gui/painting/styles/StyleVariants.h"

namespace {

TEST(StyleVariantsTest, CountsFollowKindAndFlags)
{
    struct Case
    {
        uint8_t code;
        uint16_t expected;
    };
    // Kinds 1 to 4 gain 1 variant from 0x40 and 2 from 0x80, so 0xC2 has 2 + 1 + 2 = 5. The other
    // kinds listed ignore the flags, and the unknown kinds 0x09 and 0x3F count 32, like kind 7.
    constexpr Case kCases[] = {
        {0x00, 1},  {0x01, 4},   {0x41, 5},   {0x81, 6},  {0xC1, 7}, {0x02, 2},  {0x03, 2},
        {0x04, 2},  {0xC2, 5},   {0x05, 3},   {0xC5, 3},  {0x06, 2}, {0x07, 32}, {0x09, 32},
        {0x3F, 32}, {0x08, 192}, {0xC8, 192}, {0xC7, 32}, {0x40, 1},
    };
    for (const Case& c : kCases) {
        // A uint8_t would be printed as a character, hence the cast.
        SCOPED_TRACE(testing::Message() << "code " << int(c.code));
        EXPECT_EQ(StyleVariantCount(c.code), c.expected);
    }
}

// The table below fills these by position, so the field order must match its rows; active goes
// into the record's enabled byte.
struct StateBytes
{
    uint8_t focus, selected, active, clicked, mouse, mark;
};

WidgetStateRecord MakeState(const StateBytes& b)
{
    WidgetStateRecord state;
    state.focus = b.focus;
    state.selected = b.selected;
    state.enabled = b.active;
    state.clicked = b.clicked;
    state.mouseState = b.mouse;
    state.mark = b.mark;
    return state;
}

TEST(StyleVariantsTest, IndexFollowsTheFirstRuleThatApplies)
{
    struct Case
    {
        const char* name;
        uint8_t code;
        StateBytes state; // focus, selected, active, clicked, mouse, mark
        uint16_t expected;
    };
    // For kind 7 each group has its own start: clicked at 16, mark 2 at 20, mark 3 at 22, inactive
    // at 24. Below 16 the mouse state is added to the flags, so mouse 2 with both flags is 2 + 12
    // = 14.
    const Case kCases[] = {
        {"mouse both flags, inactive", 0xC1, {0, 0, 0, 0, 0, 0}, 4},
        {"mouse both flags, mark 3", 0xC1, {0, 0, 1, 0, 0, 3}, 6},
        {"mouse both flags, mark 2", 0xC1, {0, 0, 1, 0, 0, 2}, 5},
        {"mouse both flags, mouse 2", 0xC1, {0, 0, 1, 0, 2, 0}, 2},
        {"mouse enable, mark 3", 0x81, {0, 0, 1, 0, 0, 3}, 5},
        {"mouse enable, mark 2", 0x81, {0, 0, 1, 0, 0, 2}, 4},
        {"mouse plain, inactive window", 0x01, {0, 0, 0, 0, 3, 0}, 3},
        {"select both, inactive", 0xC2, {0, 0, 0, 0, 0, 0}, 2},
        {"select both, mark 3", 0xC2, {0, 0, 1, 0, 0, 3}, 4},
        {"select enable, mark 3", 0x82, {0, 0, 1, 0, 0, 3}, 3},
        {"select, selected", 0x02, {0, 1, 1, 0, 0, 0}, 1},
        {"focus, focused", 0x03, {1, 0, 1, 0, 0, 0}, 1},
        {"clicked, clicked", 0x04, {0, 0, 1, 1, 0, 0}, 1},
        {"enable, mark 2", 0x05, {0, 0, 1, 0, 0, 2}, 1},
        {"enable, mark 3", 0x05, {0, 0, 1, 0, 0, 3}, 2},
        {"enable, mark 1", 0x05, {0, 0, 1, 0, 0, 1}, 0},
        {"active kind, inactive", 0x06, {0, 0, 0, 0, 0, 0}, 1},
        {"active kind, active", 0x06, {0, 0, 1, 0, 0, 0}, 0},
        {"most, mark 2 selected", 0x07, {0, 1, 1, 0, 0, 2}, 21},
        {"most, mark 3", 0x07, {0, 0, 1, 0, 0, 3}, 22},
        {"most, clicked focused selected", 0x07, {1, 1, 1, 1, 0, 0}, 19},
        {"most, mouse 2 selected focused", 0x07, {1, 1, 1, 0, 2, 0}, 14},
        {"most inactive, focused selected", 0x07, {1, 1, 0, 0, 0, 0}, 27},
        {"most inactive, mark 2", 0x07, {0, 0, 0, 0, 0, 2}, 28},
        {"full, everything", 0x08, {0, 1, 1, 1, 2, 3}, 182},
        {"full, all zero", 0x08, {0, 0, 0, 0, 0, 0}, 0},
        {"mouse byte 9 counts as 0", 0x01, {0, 0, 1, 0, 9, 0}, 0},
        {"simple", 0x00, {1, 1, 1, 1, 3, 3}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const WidgetStateRecord state = MakeState(c.state);
        EXPECT_EQ(StyleVariantIndex(c.code, &state), c.expected);
    }
}

TEST(StyleVariantsTest, IndexStaysBelowTheCountForAnyBytes)
{
    WidgetStateRecord wild;
    wild.focus = wild.selected = wild.enabled = wild.clicked = wild.mouseState = wild.mark = 255;
    WidgetStateRecord mouseNine;
    mouseNine.mouseState = 9;
    // Enabled is set so that the odd mouse byte is not hidden by the inactive variant.
    mouseNine.enabled = 1;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never reach 256.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const uint8_t c = static_cast<uint8_t>(code);
        EXPECT_LT(StyleVariantIndex(c, &wild), StyleVariantCount(c));
        EXPECT_LT(StyleVariantIndex(c, &mouseNine), StyleVariantCount(c));
        // A null state must give an index within range as well.
        EXPECT_LT(StyleVariantIndex(c, nullptr), StyleVariantCount(c));
    }
}

} // namespace
