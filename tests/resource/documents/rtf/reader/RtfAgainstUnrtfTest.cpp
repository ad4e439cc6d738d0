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
// text and small ones pandoc wrote. White space is dropped on both sides: enscript ends its
// lines with a control word the reader does not know, and the two place line breaks
// differently.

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

    void ExpectSameText(const std::string& path)
    {
        const std::string expected = WithoutWhiteSpace(UnrtfText(path));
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
