/*
 * Checks the conversion of text in a locale's code page to UTF-8. The locale is given by name,
 * such as "chs", or by code page number, such as ".1251". Results are allocated with malloc, so
 * each one is passed to std::free. Bytes that mean nothing in the code page become U+FFFD, and the
 * process locale must be the same after a conversion as before it.
 */
#include "resource/module/LQLocaleText.h"

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// Turns a null result into visible text, since a std::string must not be built from a null
// pointer; the "empty" case thereby proves that empty input gives an empty string and not null.
std::string Converted(const std::string& bytes)
{
    std::unique_ptr<char, decltype(&std::free)> text(
        LocaleBytesToUtf8(bytes.data(), static_cast<int>(bytes.size()), "chs"), &std::free);
    return text != nullptr ? std::string(text.get()) : std::string("(null)");
}

} // namespace

TEST(LQLocaleTextTest, CodePage936BecomesUtf8)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // U+FFFD is EF BF BD in UTF-8. A lead byte with nothing after it becomes one such mark. In the
    // bad pair only the lead byte is replaced, and 0x7F stays as a character of its own.
    const Case cases[] = {
        {"ASCII", "key value", "key value"},
        {"two characters", "\xc4\xe3\xba\xc3", "\xe4\xbd\xa0\xe5\xa5\xbd"},
        {"mixed", "a\xd6\xd0z",
         "a\xe4\xb8\xad"
         "z"},
        {"empty", "", ""},
        {"a lead byte cut short at the end", "a\xc4", "a\xef\xbf\xbd"},
        {"a pair outside the code page", "\x81\x7f", "\xef\xbf\xbd\x7f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Converted(c.bytes), c.expected);
    }
    std::unique_ptr<char, decltype(&std::free)> text(LocaleTextToUtf8("\xd6\xd0", "chs"), &std::free);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "\xe4\xb8\xad");
    EXPECT_EQ(LocaleTextToUtf8(nullptr, "chs"), nullptr);
}

TEST(LQLocaleTextTest, OtherCodePagesByNumber)
{
    struct Case
    {
        const char* locale;
        std::string bytes;
        std::string expected;
    };
    // In the .932 row the last byte, 0x41, is the second half of a pair and must not come out as
    // the letter A.
    const Case cases[] = {
        {".1252", "caf\xe9 \x80", "caf\xc3\xa9 \xe2\x82\xac"},
        {".1251", "\xcf\xf0\xe8", "\xd0\x9f\xd1\x80\xd0\xb8"},
        {".932", "\x82\xa0\x83\x41", "\xe3\x81\x82\xe3\x82\xa2"},
        {".1253", "\xe1", "\xce\xb1"},
        {".874", "\xa1", "\xe0\xb8\x81"},
        {"nosuch", "a\xe9", "a\xef\xbf\xbd"}, // an unknown name keeps ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        std::unique_ptr<char, decltype(&std::free)> text(
            LocaleBytesToUtf8(c.bytes.data(), static_cast<int>(c.bytes.size()), c.locale), &std::free);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text.get()), c.expected);
    }
}

// The host's own locale stays in force: a conversion neither resets it to "C" nor leaves
// the converted code page's behind.
TEST(LQLocaleTextTest, LeavesTheHostsLocaleInForce)
{
    // Copied into a string because setlocale returns library storage that a later call may
    // overwrite.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
#ifdef _WIN32
    const char* own = "English_United States.1252";
#else
    const char* own = "C.UTF-8";
#endif
    const char* set = std::setlocale(LC_ALL, own);
    ASSERT_NE(set, nullptr) << own;
    // Keeps the name the library reports, which need not be spelled like the one asked for.
    const std::string expected = set;
    for (const char* locale : {"chs", ".1251", "C", "nosuch"}) {
        SCOPED_TRACE(locale);
        // The text itself does not matter here, only that the locale is unchanged after known and
        // unknown names alike.
        std::free(LocaleTextToUtf8("\xd6\xd0", locale));
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), expected);
    }
    // Puts the first locale back for the tests that follow, then repeats the check under it.
    std::setlocale(LC_ALL, saved.c_str());
    std::free(LocaleTextToUtf8("\xd6\xd0", "chs"));
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), saved) << "and the C locale as well";
}
