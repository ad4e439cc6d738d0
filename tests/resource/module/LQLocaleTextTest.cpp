#include "resource/module/LQLocaleText.h"

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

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

TEST(LQLocaleTextTest, LeavesTheCLocale)
{
    std::free(LocaleTextToUtf8("\xd6\xd0", "chs"));
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}
