/*
 * Compares the answers of several longest-match finders with a plain scan over every permitted
 * start. A table states how far each finder may look, so that one test can expect a different
 * answer from each of them. A finder is created by name, given its window and reset before it is
 * asked about positions in rising order. Further tests cover input too short for a match, names
 * that are not known, and the shift of stored positions when the window slides.
 */
#include "resource/compression/lz77/CLZ77Matcher.h"

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Where each finder may look: the first start, whether the window bounds it, and whether a
// match may run on past the position into the bytes it copies.
struct FinderRange
{
    // The name passed to the factory and shown in failure messages.
    const char* name;
    // With 1, as for zip, a match that begins at the very first byte is not expected.
    int32_t firstStart;
    // False lets a match start anywhere back to the first start, so its distance is not held to
    // the window either.
    bool windowed;
    // When false, a match is no longer than its distance: from start 3 at position 5 at most 2
    // bytes count.
    bool mayOverlap;
    // Hash chains only see starts that share a 3-byte prefix.
    int32_t exactFrom;
    // The search tree drops each string when the ring's newest byte overwrites its first:
    // it reaches back the window less the longest match.
    bool reachLessLongest;
};

const FinderRange kFinderRanges[] = {
    {"bf", 0, true, true, 0, false},  {"kmp", 0, true, false, 0, false}, {"sunday", 0, false, true, 0, false},
    {"zip", 1, true, true, 3, false}, {"lzss", 0, true, true, 0, true},
};

// Returns the longest match length alone, since equally long matches may lie at several distances.
// The limit must not exceed the bytes left from the position, as it is what keeps the comparison
// inside the text. The result is 0 when no start matches or none is allowed.
int32_t BruteForceLongest(const std::vector<uint8_t>& text, int32_t position, int32_t limit, int32_t window,
                          const FinderRange& range, int32_t longest)
{
    if (range.reachLessLongest)
        window -= longest;
    int32_t first = range.firstStart;
    // At position 300 a window of 256 makes 44 the first start. For lzss the window shrinks to 256
    // - 24 = 232, and the first start becomes 68.
    if (range.windowed && position - window > first)
        first = position - window;
    int32_t best = 0;
    for (int32_t s = first; s < position; ++s) {
        int32_t bound = range.mayOverlap ? limit : std::min(limit, position - s);
        int32_t length = 0;
        while (length < bound && text[size_t(s + length)] == text[size_t(position + length)])
            ++length;
        best = std::max(best, length);
    }
    return best;
}

TEST(CLZ77MatcherTest, EachFinderAnswersTheLongestMatchInItsRange)
{
    constexpr int32_t kLongest = 24;
    // Texts stay below twice the window: the hash chains hold positions up to there.
    constexpr int32_t kWindow = 256;
    std::mt19937 random(31);
    for (const FinderRange& range : kFinderRanges) {
        SCOPED_TRACE(range.name);
        for (int round = 0; round < 200; ++round) {
            std::vector<uint8_t> text(size_t(60 + random() % 340));
            // Two to four different letters make repeats frequent, so that long, overlapping and
            // equally long matches all turn up.
            int alphabet = 2 + int(random() % 3);
            for (uint8_t& b : text)
                b = uint8_t('a' + random() % uint32_t(alphabet));
            std::unique_ptr<CLZ77Matcher> finder(CreateMatcher(range.name, kLongest));
            finder->SetWindow(kWindow);
            finder->Reset();
            finder->Prime(text.data());
            // No position is skipped and Insert is not called, so the finders that store earlier
            // strings must take them in during Find itself.
            for (int32_t p = 0; p < int32_t(text.size()); ++p) {
                int32_t available = int32_t(text.size()) - p;
                int32_t limit = std::min(kLongest, available);
                int32_t distance = -1;
                int32_t length = finder->Find(text.data(), p, available, &distance);
                int32_t expected = BruteForceLongest(text, p, limit, kWindow, range, kLongest);
                std::string where = "round " + std::to_string(round) + " position " + std::to_string(p);
                // A match of fewer than two bytes is answered as 1, the same as no match, so 1
                // stands for a single plain byte.
                if (expected < 2)
                    expected = 1;
                if (expected >= range.exactFrom) {
                    ASSERT_EQ(length, expected) << where;
                } else {
                    // Below the exact range a finder may miss a match but must not claim too much:
                    // where the scan finds 2 bytes, zip may answer 1 or 2.
                    ASSERT_LE(length, expected) << where;
                    ASSERT_GE(length, 1) << where;
                }
                if (length > 1) {
                    ASSERT_GE(distance, 1) << where;
                    ASSERT_LE(distance, p) << where;
                    if (range.windowed) {
                        ASSERT_LE(distance, kWindow) << where;
                    }
                    // Checks the bytes at the reported distance and not the distance itself,
                    // because any of the equally long matches is a right answer.
                    ASSERT_EQ(std::memcmp(&text[size_t(p - distance)], &text[size_t(p)], size_t(length)), 0)
                        << where;
                }
            }
        }
    }
}

TEST(CLZ77MatcherTest, ShortInputAndUnknownNames)
{
    const uint8_t text[] = "abcabcabc";
    for (const FinderRange& range : kFinderRanges) {
        std::unique_ptr<CLZ77Matcher> finder(CreateMatcher(range.name, 258));
        finder->SetWindow(1024);
        finder->Reset();
        for (int32_t p = 0; p < 6; ++p) {
            int32_t distance = 0;
            finder->Find(text, p, 9 - p, &distance);
        }
        int32_t distance = -1;
        EXPECT_EQ(finder->Find(text, 8, 1, &distance), 1) << range.name << ": one byte is below the shortest";
        // With no bytes left the answer is still 1, so a caller cannot tell the end of the input
        // from the returned length.
        EXPECT_EQ(finder->Find(text, 7, 0, &distance), 1) << range.name;
    }
    // An unknown or null name still gives an object, whose Find answers 0. That differs from the 1
    // which a working finder gives when it has no match.
    for (const char* name : {"lzx", "", static_cast<const char*>(nullptr)}) {
        std::unique_ptr<CLZ77Matcher> finder(CreateMatcher(name, 258));
        ASSERT_NE(finder, nullptr);
        int32_t distance = -1;
        EXPECT_EQ(finder->Find(text, 3, 6, &distance), 0);
        EXPECT_EQ(distance, 0);
    }
    std::unique_ptr<CLZ77Matcher> upper(CreateMatcher("BF", 258));
    upper->SetWindow(1024);
    int32_t distance = 0;
    // The match begins at position 0 and runs over position 3 into the bytes being matched, which
    // is how it reaches length 6 at distance 3.
    EXPECT_EQ(upper->Find(text, 3, 6, &distance), 6) << "names ignore letter case";
    EXPECT_EQ(distance, 3);
}

TEST(CLZ77MatcherTest, ZipSlideMovesStoredPositionsBackByAWindow)
{
    std::vector<uint8_t> text(600);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = uint8_t("xyzw"[i % 4]);
    std::unique_ptr<CLZ77Matcher> finder(CreateMatcher("zip", 16));
    finder->SetWindow(256);
    finder->Reset();
    // Insert stores positions without asking for a match. The 512 of them fill two windows, and
    // after the slide the second half, 256 to 511, is known as 0 to 255.
    for (int32_t p = 0; p < 512; ++p)
        finder->Insert(text.data(), p, int32_t(text.size()) - p);
    finder->Slide();
    // After the slide the input is read from the window's start: position 256 is now 0.
    const uint8_t* moved = text.data() + 256;
    int32_t distance = 0;
    // Position 256 of the moved text is byte 512 of the original. The text repeats every 4 bytes,
    // so a true match lies a multiple of 4 back; a stored position moved by a wrong amount could
    // show up as a distance outside 4 to 256.
    EXPECT_EQ(finder->Find(moved, 256, 16, &distance), 16);
    EXPECT_EQ(distance % 4, 0);
    EXPECT_GE(distance, 4);
    EXPECT_LE(distance, 256);
}

} // namespace
