/*
 * Checks reading and writing whole text files against real files in a temporary folder, through a
 * file system object whose fields can misstate a size, cut a write short and tell what was opened.
 * Bytes reach the disk through Put or through the write under test, and come back through
 * ReadBack, which also checks the terminator and that a failed read leaves its outputs alone.
 * GoogleTest makes a new fixture for each test, so a size or limit set in one does not reach the
 * next.
 */
#include "gui/toolkit/bases/TextFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gui/toolkit/bases/PlainFileSystem.h"

namespace {

// A fresh temporary folder, removed with its files at the end.
class TextFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = MakeTemporaryFolder("textfiles");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Put(const char* name, const std::string& bytes)
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a caller reads it by the returned path.
        std::ofstream(folder + name, std::ios::binary) << bytes;
        return folder + name;
    }
    std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The text read, or "(unchanged)" when the read left its outputs alone.
    std::string ReadBack(const std::string& path)
    {
        std::unique_ptr<char[]> text;
        // A marker no case here has as its length: a failed read that still stored a length, even
        // 0, would show.
        size_t length = 777;
        const bool read = ReadWholeTextFile(&files, path.c_str(), &text, &length);
        EXPECT_EQ(read, text != nullptr) << path;
        if (!read) {
            EXPECT_EQ(length, 777u) << "untouched";
            return "(unchanged)";
        }
        // This reads one place past the text, so the buffer has to hold length + 1 characters.
        EXPECT_EQ(text[length], '\0') << "terminated";
        return std::string(text.get(), length);
    }

    // Names are appended with no separator, so this text has to end with one.
    std::string folder;
    PlainFileSystem files;
};

TEST_F(TextFilesTest, TheReadStepTakesTheWholeFileTerminated)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The explicit length 6 keeps the NUL inside the text; built from the bare literal, the string
    // would end after "a".
    const Case cases[] = {
        {"three bytes", "abc"},
        {"empty", ""},
        {"NUL bytes and invalid UTF-8", std::string("a\0\xff\xfe\xc3(", 6)},
        {"a line break at the end", "line\r\n"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ReadBack(Put("file.txt", test.bytes)), test.bytes) << test.what;
    EXPECT_EQ(ReadBack(folder + "missing.txt"), "(unchanged)");
}

TEST_F(TextFilesTest, ReportedSizesThatDoNotHoldReadNoFurther)
{
    const std::string path = Put("file.txt", "abc");
    struct Case
    {
        const char* what;
        int64_t reported;
        std::string expected;
    };
    // Three bytes are on disk in every case. A reported size is a limit, not a promise: 10 still
    // gives 3 bytes, 2 gives 2, and a negative one fails the read.
    const Case cases[] = {
        {"shorter than reported: the bytes read", 10, "abc"},
        {"reported shorter: that many", 2, "ab"},
        {"unknown size", -1, "(unchanged)"},
        {"INT64_MIN", INT64_MIN, "(unchanged)"},
        {"a size no buffer can hold: the bytes read", INT64_MAX, "abc"},
        {"past the address space of 32 bits", int64_t{1} << 62, "abc"},
    };
    files.reportSize = true;
    for (const Case& test : cases) {
        files.reportedSize = test.reported;
        EXPECT_EQ(ReadBack(path), test.expected) << test.what;
    }
}

TEST_F(TextFilesTest, PathsThatDoNotFitTheRoomOpenNothing)
{
    const std::string longPath = folder + std::string(10 * 1024, 'x');
    // The folder's length cancels out: the whole path has exactly kTextFilePathRoom characters,
    // which leaves no room for its NUL.
    const std::string justTooLong = folder + std::string(kTextFilePathRoom - folder.size(), 'y');
    EXPECT_EQ(ReadBack(longPath), "(unchanged)");
    EXPECT_EQ(ReadBack(justTooLong), "(unchanged)");
    EXPECT_FALSE(WriteWholeTextFile(&files, longPath.c_str(), "a", 1));
    EXPECT_FALSE(WriteWholeTextFile(&files, "", "a", 1));
    // Looked at here, so that it covers the four refused paths above and not the null arguments
    // below.
    EXPECT_TRUE(files.opened.empty()) << files.opened;

    std::unique_ptr<char[]> text;
    size_t length = 0;
    EXPECT_FALSE(ReadWholeTextFile(nullptr, "a", &text, &length));
    EXPECT_FALSE(ReadWholeTextFile(&files, nullptr, &text, &length));
    EXPECT_FALSE(ReadWholeTextFile(&files, "a", nullptr, &length));
    EXPECT_FALSE(ReadWholeTextFile(&files, "a", &text, nullptr));
    EXPECT_FALSE(WriteWholeTextFile(nullptr, "a", "a", 1));
    EXPECT_FALSE(WriteWholeTextFile(&files, "a", nullptr, 1));
}

TEST_F(TextFilesTest, TheWriteStepGivesTheSameTextBack)
{
    const std::string path = folder + "out.txt";
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // All cases write the same path, and the empty text comes last, so it has to cut off the four
    // bytes left by the case before.
    const Case cases[] = {
        {"a text", "hello, world"},
        {"NUL bytes and invalid UTF-8", std::string("\0\x80z\xff", 4)},
        {"nothing replaces what was there", ""},
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(WriteWholeTextFile(&files, path.c_str(), test.bytes.data(), test.bytes.size()))
            << test.what;
        EXPECT_EQ(ReadBack(path), test.bytes) << test.what;
    }
    EXPECT_FALSE(WriteWholeTextFile(&files, (folder + "no/such/folder.txt").c_str(), "a", 1));

    // Two of the six bytes get through. Contents then reads the file without the code under test,
    // which shows that a failed write does not restore the earlier text.
    files.writeLimit = 2;
    EXPECT_FALSE(WriteWholeTextFile(&files, path.c_str(), "abcdef", 6)) << "a short write is reported";
    EXPECT_EQ(Contents(path), "ab") << "the file stays as written";
}

} // namespace
