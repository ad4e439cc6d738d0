#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "resource/documents/DocumentElements.h"
#include "resource/support/ResourceTestData.h"
#include "resource/support/RtfSamples.h"

// The reader's text against unrtf's on real RTF: files that enscript writes from generated
// text, small ones pandoc wrote and Western ones written by hand. White space is dropped on
// both sides: the two place line breaks and tabs differently. enscript's files are also
// read against their source text, white space and all: unrtf drops the 8-bit characters
// enscript writes as they are.

namespace {

std::string RunRtfTool(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t count = 0;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, count);
        pclose(pipe);
    }
    return out;
}

std::string WithoutWhiteSpace(std::string_view text)
{
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            kept += c;
    return kept;
}

// unrtf's text of the file, its header lines ("###" and the line of dashes) dropped.
std::string UnrtfText(const std::string& path)
{
    const std::string out = RunRtfTool("unrtf --text '" + path + "' 2>/dev/null");
    std::string text;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos)
            end = out.size();
        const std::string_view line(out.data() + at, end - at);
        if (line.substr(0, 3) != "###" && line != "-----------------")
            text.append(line).append("\n");
        at = end + 1;
    }
    return text;
}

// Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | byte >> 6);
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// The text runs of the document read from the bytes, joined.
std::string ReaderText(const std::string& bytes)
{
    RefPtr<IGPDocument> document = LoadDocumentBytes(bytes);
    std::string text;
    for (const DocumentItem& item : ItemsOf(document.Get()))
        if (item.type == kGPDocText)
            text += item.text;
    return text;
}

class RtfAgainstUnrtfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("qxv-rtf-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string PathOf(const char* name) const { return (m_folder / name).string(); }

    static void WriteBytes(const std::string& path, std::string_view bytes)
    {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // unrtf writes the text of a Western document in Latin-1.
    void ExpectSameText(const std::string& path)
    {
        const std::string expected = WithoutWhiteSpace(Latin1ToUtf8(UnrtfText(path)));
        ASSERT_FALSE(expected.empty()) << "unrtf gave no text";
        EXPECT_EQ(WithoutWhiteSpace(ReaderText(ReadBytes(path))), expected);
    }

    std::filesystem::path m_folder;
};

TEST_F(RtfAgainstUnrtfTest, EnscriptOfFiftyParagraphs)
{
    const std::string text = PathOf("paragraphs.txt");
    const std::string rtf = PathOf("paragraphs.rtf");
    WriteBytes(text, GeneratedPlainParagraphs(50));
    RunRtfTool("enscript --language=rtf -q -p '" + rtf + "' '" + text + "' 2>/dev/null");
    ASSERT_TRUE(std::filesystem::is_regular_file(rtf)) << "enscript wrote nothing";
    ExpectSameText(rtf);
}

// enscript writes each line's bytes as they are, ends it with a line break word and keeps
// its tabs; a document that names no code page but the ANSI character set is Western.
TEST_F(RtfAgainstUnrtfTest, EnscriptTextReadsAsItsSource)
{
    const struct
    {
        const char* name;
        std::string source;
    } cases[] = {
        {"fifty paragraphs", GeneratedPlainParagraphs(50)},
        {"Western text", "Caf\xe9 cr\xe8me br\xfbl\xe9"
                         "e, na\xefve r\xe9sum\xe9\n\tStra\xdf"
                         "e {M\xfcller}; \xa3 5, 10 \xb0"
                         "C\n\n"
                         "\xc0 la gar\xe7on\t\xd8re \xc5ngstr\xf6m \xbfQu\xe9? \xa1S\xed!\n"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const std::string text = PathOf("source.txt");
        const std::string rtf = PathOf("source.rtf");
        std::filesystem::remove(rtf);
        WriteBytes(text, item.source);
        RunRtfTool("enscript --language=rtf -q -p '" + rtf + "' '" + text + "' 2>/dev/null");
        ASSERT_TRUE(std::filesystem::is_regular_file(rtf)) << "enscript wrote nothing";
        EXPECT_EQ(ReaderText(ReadBytes(rtf)), Latin1ToUtf8(item.source));
    }
}

TEST_F(RtfAgainstUnrtfTest, WesternFilesWrittenByHand)
{
    const struct
    {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"code page 1252", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 "
                           "Caf\\'e9 cr\\'e8me\\line na\\'efve\\tab r\\'e9sum\\'e9\\par "
                           "Stra\\'dfe \\'c0 \\'f6\\par}"},
        {"a Western font in a Cyrillic document",
         "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset0 Times;}}\\f0 "
         "gar\\'e7on\\tab \\'c5ngstr\\'f6m\\line M\\'fcller\\par}"},
        {"the ANSI character set alone", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier;}}"
                                         "\\'bfQu\\'e9?\\line\\'a1S\\'ed!\\par}"},
        {"body groups that begin with a font",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier;}}\\f0 "
         "Before {\\f1 code words} after\\par {\\f1\\fs20 caf\\'e9 code}\\par {\\f0{\\b bold} plain} "
         "end\\par}"},
        {"double-byte character text", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f13 Song;}}"
                                       "{\\rtlch\\af1 \\ltrch\\dbch\\af13 text} more\\par}"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const std::string path = PathOf("western.rtf");
        WriteBytes(path, item.bytes);
        ExpectSameText(path);
    }
}

TEST_F(RtfAgainstUnrtfTest, PandocFixtures)
{
    const struct
    {
        const char* name;
        std::string_view bytes;
    } fixtures[] = {
        {"pandoc_report.rtf", k_pandoc_report},
        {"pandoc_plain.rtf", k_pandoc_plain},
    };
    for (const auto& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const std::string path = PathOf(fixture.name);
        WriteBytes(path, fixture.bytes);
        ExpectSameText(path);
    }
}

} // namespace
