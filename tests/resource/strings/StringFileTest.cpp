/*
 * Tests reading "key=value" string files, from the text parser up to the resource manager that
 * loads and caches them. StringFileTest gives each test its own manager on a test file system and
 * looks up texts by file name and key. The other tests call the parser directly, mostly through
 * ParseText, to check its settings, lines without a key and very large or malformed input. An
 * optional last test runs the parser over the string files that ship with the libraries and
 * compares it with a simple split of each line.
 */
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/manager/IGPResourceImpl.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/strings/CLQPropBagINIRobot.h"
#include "resource/strings/LQIniStrings.h"
#include "resource/support/HeapWorkGrowth.h"
#include "resource/support/ResourceTestData.h"
#include "resource/support/TestFileSystem.h"

namespace {

// Parses with the given robot or, by default, the shared one. A robot that is passed in brings its
// own settings: the semicolon robot further down keeps quotes and '#' as plain text, although the
// arguments here stay the same.
RefPtr<CLQBDPropBag> ParseText(const std::string& text, CLQPropBagINIRobot* robot = GetIniRobot())
{
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(text.data(), static_cast<int64_t>(text.size()), nullptr);
    return RefPtr<CLQBDPropBag>::Adopt(ParseIniToBag(stream.Get(), robot, "\r\n", 1, 1, '\t'));
}

// Each line of the expected text stands in the UTF-8 twin of the fixture.
bool LinesAreInTheTwin(const std::string& expected)
{
    // Looks for the lines one at a time, because in the file a continued line has a TAB in front
    // that the value lacks. For two lines of 3 bytes each, the text is 8 bytes long: the pieces
    // are 0 to 3 and 5 to 8, then start becomes 10 and the loop ends.
    for (size_t start = 0; start <= expected.size();) {
        const size_t end = std::min(expected.find("\r\n", start), expected.size());
        if (k_strings_utf8.find(expected.substr(start, end - start)) == std::string_view::npos)
            return false;
        start = end + 2;
    }
    return true;
}

// Turns the null answer for a missing key into "(none)", which keeps it apart from a key whose
// value is empty.
std::string Value(CLQBDPropBag& bag, const char* key)
{
    const char* text = bag.GetString(key);
    return text != nullptr ? text : "(none)";
}

} // namespace

class StringFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The platform is shared between tests and only borrows this pointer, so TearDown resets
        // it before the file system is destroyed.
        SharedResourcePlatform().files = &files;
        manager->SetPlatform(&SharedResourcePlatform(), nullptr);
        manager->SetRootFolder("C:/app/", nullptr);
        files.WriteFile("C:/app/Resource/Strings/main.txt", std::string(k_strings_gbk));
    }
    void TearDown() override { SharedResourcePlatform().files = nullptr; }

    TestFileSystem files;
    // Declared after files and therefore destroyed before it, so the file system is still there
    // while the manager goes away.
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
};

// The fixture in code page 936 against its UTF-8 twin: each expected text is the twin's
// text of that key, cut by the rules.
TEST_F(StringFileTest, LoadStringAnswersTheTwinsTextByTheRules)
{
    struct Case
    {
        const char* name;
        const char* key;
        const char* expected;
    };
    // Keys and values are cut at the first '=' with nothing trimmed, so "greeting " keeps its
    // space and the value begins with one. A line without '=' becomes the front part of the next
    // key, line end included. The texts for "multi", "after" and "last" come out converted here,
    // although the string array reader leaves those same lines of the fixture as they stand.
    const Case cases[] = {
        {"spaces around '=' stay", "greeting ", " \xe4\xbd\xa0\xe5\xa5\xbd"},
        {"a second '=' belongs to the value", "title", "\xe6\xa0\x87\xe9\xa2\x98=\xe4\xba\x8c"},
        {"'#' inside a value", "note",
         "\xe7\xba\xa2\xe8\x89\xb2 # \xe4\xb8\x8d\xe6\x98\xaf\xe6\xb3\xa8\xe9\x87\x8a"},
        {"a quoted value over three lines", "quoted",
         "\xe7\xac\xac\xe4\xb8\x80\xe8\xa1\x8c\r\n\xe7\xac\xac\xe4\xba\x8c\xe8\xa1\x8c\r\n"
         "\xe7\xac\xac\xe4\xb8\x89\xe8\xa1\x8c"},
        {"a TAB continuation", "multi", "\xe4\xb8\x80\r\n\xe4\xba\x8c"},
        {"a repeated key keeps the last value", "repeat", "\xe6\x96\xb0"},
        {"a line without '=' runs into the next key", "no equals here\r\nafter", "\xe5\x80\xbc"},
        {"the last line without a line end", "last", "\xe6\x9c\xab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(manager->LoadString("main.txt", c.key, true)), c.expected);
        EXPECT_TRUE(LinesAreInTheTwin(c.expected));
    }
    const char* key = "after";
    // Compares pointers, not texts: the caller's own key comes back, so the answer is valid only
    // as long as that key is. "after" is missing as a key because the line before it has become
    // part of its name.
    EXPECT_EQ(manager->LoadMainString(key), key) << "a missing key answers the key";
    EXPECT_STREQ(manager->LoadString("main.txt", "#hidden", false), "") << "comments hold no keys";
    EXPECT_STREQ(manager->LoadString("main.txt", "missing", false), "");
}

TEST_F(StringFileTest, FilesAreCachedByTheExactName)
{
    files.WriteFile("C:/app/Resource/Strings/MAIN.TXT", "title=upper\r\n");
    EXPECT_STREQ(manager->LoadString("MAIN.TXT", "title", true), "upper");
    // "main.txt" has not been loaded yet, so this replaces the fixture before its first read. A
    // cache that ignored case would answer "upper" from the other file.
    files.WriteFile("C:/app/Resource/Strings/main.txt", "title=changed\r\n");
    EXPECT_STRNE(manager->LoadString("main.txt", "title", true), "upper");
    EXPECT_STREQ(manager->LoadString("main.txt", "title", true), "changed");
    files.WriteFile("C:/app/Resource/Strings/main.txt", "title=again\r\n");
    EXPECT_STREQ(manager->LoadString("main.txt", "title", true), "changed") << "read once, then cached";
}

TEST_F(StringFileTest, AnUnreadableFileAnswersTheKeys)
{
    const char* key = "any";
    // With true as the last argument a missing text answers the key pointer itself, with false an
    // empty string.
    EXPECT_EQ(manager->LoadString("absent.txt", key, true), key);
    EXPECT_STREQ(manager->LoadString("absent.txt", key, false), "");
    files.WriteFile("C:/app/Resource/Strings/absent.txt", "any=late\r\n");
    EXPECT_EQ(manager->LoadString("absent.txt", key, true), key) << "the empty bag was cached";
    EXPECT_STREQ(manager->LoadString(nullptr, key, false), "");
    // A null key gives an empty string even when the key is asked for as the answer.
    EXPECT_STREQ(manager->LoadString("main.txt", nullptr, true), "");
}

TEST(StringFileParseTest, RobotSettingsShapeTheValues)
{
    RefPtr<CLQBDPropBag> bag =
        RefPtr<CLQBDPropBag>::Adopt(ParseIniToBag(nullptr, nullptr, "\r\n", 1, 1, '\t'));
    ASSERT_TRUE(bag);
    EXPECT_EQ(Value(*bag, "a"), "(none)") << "no stream: an empty bag";

    const std::string text = "q=\"quoted\"\r\n";
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(text.data(), static_cast<int64_t>(text.size()), nullptr);
    // With no robot passed, the arguments decide, and the 0 turns quoted values off for this call
    // only. The next check shows that the shared robot still removes quotes.
    bag = RefPtr<CLQBDPropBag>::Adopt(ParseIniToBag(stream.Get(), nullptr, "\r\n", 0, 1, '\t'));
    EXPECT_EQ(Value(*bag, "q"), "\"quoted\"") << "without quotes the quotes stay";
    EXPECT_EQ(Value(*ParseText(text), "q"), "quoted") << "the shared robot is unchanged";
    EXPECT_TRUE(GetIniRobot()->HasQuotes());

    CLQPropBagINIRobot semicolons;
    semicolons.Configure(false, '\0', false, ";");
    // With ';' as the line end the text splits into "#a=1", "b=\"2" and "\tc=3". The open quote
    // does not run on into the next line, and the TAB remains part of its key.
    RefPtr<CLQBDPropBag> lines = ParseText("#a=1;b=\"2;\tc=3;", &semicolons);
    EXPECT_EQ(Value(*lines, "#a"), "1") << "without comments '#' begins a key";
    EXPECT_EQ(Value(*lines, "b"), "\"2");
    EXPECT_EQ(Value(*lines, "\tc"), "3") << "without continuation TAB begins a key";
}

TEST(StringFileParseTest, ValueLinesWithoutAKeyAreDropped)
{
    // "stray" comes before any key and has no value to join. The later lines join the value of "k"
    // without their TAB, separated by a line end.
    RefPtr<CLQBDPropBag> bag = ParseText("\tstray\r\nk=v\r\n\tmore\r\n\tand more\r\nk2=w");
    EXPECT_EQ(Value(*bag, "k"), "v\r\nmore\r\nand more");
    EXPECT_EQ(Value(*bag, "k2"), "w");
    EXPECT_EQ(Value(*bag, ""), "(none)");
}

// Hostile files: every one reads in work linear in its size (see note [counted work]) and
// nothing crashes.
TEST(StringFileParseTest, BadFilesReadSafely)
{
    struct Case
    {
        const char* name;
        std::function<std::string(size_t scale)> make; // scale 4 is the full size
        const char* key;
        const char* expected;                // null: see valueLength
        size_t (*valueLength)(size_t scale); // the length of the key's value
    };
    // Wraps a constant text as a maker that ignores the scale, for the cases whose size does not
    // matter.
    const auto fixed = [](std::string text) { return [text](size_t) { return text; }; };
    // The text with zero bytes needs its length of 14 spelled out, or it would be cut at the first
    // of them. The unclosed quote swallows the line of "b", so that key is missing. At scale 4 the
    // long texts hold 4 * 2560 * 1024 = 10485760 letters.
    const Case cases[] = {
        {"NUL bytes", fixed(std::string("a\0b=c\0d\r\ne=f\r\n", 14)), "e", "f", nullptr},
        {"a quote never closed", fixed("a=\"open\r\nb=2\r\n"), "b", "(none)", nullptr},
        {"10 MB without a line end",
         [](size_t scale) { return "k=" + std::string(scale * 2560 * 1024, 'x'); }, "k", nullptr,
         [](size_t scale) { return scale * 2560 * 1024; }},
        {"a key without '=' through the file",
         [](size_t scale) { return "k" + std::string(scale * 2560 * 1024, 'x'); }, "k", "(none)", nullptr},
        {"only line ends", [](size_t scale) { return std::string(25'000 * scale, '\n'); }, "", "(none)",
         nullptr},
        {"many empty lines after a value",
         [](size_t scale) { return "k=v" + std::string(50'000 * scale, '\n'); }, "k", "v", nullptr},
        {"100000 continued lines",
         [](size_t scale) {
             // Each continued line adds 11 bytes to the value: a line end of 2 and the 9 letters
             // of "continued", without the TAB. At scale 4 that is 100000 lines and a value of 1 +
             // 100000 * 11 = 1100001 bytes.
             std::string many = "k=v\r\n";
             for (size_t line = 0; line < 25'000 * scale; ++line)
                 many += "\tcontinued\r\n";
             return many;
         },
         "k", nullptr, [](size_t scale) { return 1 + 25'000 * scale * 11; }},
    };
    (void)ParseText("k=v\r\n"); // builds the reader's robot outside the counts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeapWork work[2];
        size_t sizes[2];
        for (size_t scale : {1u, 4u}) {
            const std::string text = c.make(scale);
            // Starts counting after the text has been made, so only the work of ParseText is
            // measured, including its copy into the stream.
            HeapWorkCounter counter;
            RefPtr<CLQBDPropBag> bag = ParseText(text);
            // Dividing the scale by 4 turns 1 and 4 into the indexes 0 and 1.
            work[scale / 4] = counter.Get();
            sizes[scale / 4] = text.size();
            ASSERT_TRUE(bag);
            if (c.expected != nullptr) {
                EXPECT_EQ(Value(*bag, c.key), c.expected) << "scale " << scale;
            } else {
                EXPECT_EQ(std::strlen(bag->GetString(c.key)), c.valueLength(scale)) << "scale " << scale;
            }
        }
        EXPECT_TRUE(WorkGrowsLinearly(work[0], sizes[0], work[1], sizes[1]));
    }
}

#ifdef QXV_SHIPPED_STRINGS_DIR
// Every "KEY=value" line of a string file the libraries ship answers its value: a line the
// reader does not take for a comment (only '#' marks one) would swallow the key after it.
TEST(ShippedStringFileTest, EveryKeyAnswersItsValue)
{
    const char* files[] = {"common_dialog/resources/Strings/common_dialog.txt",
                           "form_builder/resources/Strings/main.txt",
                           "form_builder/resources/Strings/QXVFormBuilder/main.txt"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(QXV_SHIPPED_STRINGS_DIR) + "/" + file, std::ios::binary);
        ASSERT_TRUE(in.good());
        std::ostringstream read;
        read << in.rdbuf();
        const std::string text = read.str();
        // The stream is a temporary, but it lives until the whole expression is done, which covers
        // the parser's use of the pointer.
        RefPtr<CLQBDPropBag> bag = RefPtr<CLQBDPropBag>::Adopt(ParseIniToBag(
            MakeRef<CLQByteStream>(text.data(), static_cast<int64_t>(text.size()), nullptr).Get(),
            GetIniRobot(), "\n", 1, 1, '\t'));
        ASSERT_NE(bag.Get(), nullptr);
        std::istringstream lines(text);
        // Splits the text a second time, independently of the parser. Comments, empty lines and
        // lines without '=' are passed over, and the first '=' separates key and value as it does
        // in the parser. The comparison is with the raw line, so a quoted value, or a key repeated
        // with another value, would not match.
        for (std::string line; std::getline(lines, line);) {
            const size_t equals = line.find('=');
            if (line.empty() || line[0] == '#' || equals == std::string::npos)
                continue;
            EXPECT_EQ(Value(*bag, line.substr(0, equals).c_str()), line.substr(equals + 1));
        }
    }
}
#endif
