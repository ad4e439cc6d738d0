#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BD/IBDValueTable.h"
#include "common/support/TestMemoryStream.h"
#include "resource/support/HeapWorkGrowth.h"
#include "serializer/plaintext/CLQCsv.h"
#include "serializer/support/CsvTableText.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/XmlTestDocuments.h"

namespace {

// Sizes that keep the sanitized build quick.
constexpr size_t kHostileSize = 200 * 1024;

// A malformed text of a size, in bytes or in repeated pieces, and the rows it holds.
struct HostileCsvCase
{
    const char* name;
    std::function<std::string(size_t)> text;
    size_t size;
    std::function<size_t(size_t)> rows;
};

std::string RepeatedText(const std::string& piece, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The heap work of reading the text into a value table, the reading alone.
HeapWork CsvReadingWork(const std::string& text)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text);
    const HeapWorkCounter counter;
    RefPtr<IBDValueTable> table =
        RefPtr<IBDValueTable>::Adopt(ReadValueTable(stream.Get(), kCsvBlankModeCallers, nullptr));
    const HeapWork work = counter.Get();
    EXPECT_TRUE(table);
    return work;
}

} // namespace

// Each input reads as the rows it holds, with heap work that grows as the text does (see
// note [counted work]): going back over the text, or copying what was read, for every token
// or value costs sixteen times the work for four times the text.
TEST(CLQCsvHostileInputTest, LargeMalformedTextsReadAsTheirRows)
{
    const auto one = [](size_t) { return size_t{1}; };
    const HostileCsvCase cases[] = {
        {"quote never closed", [](size_t n) { return "a,b\r\n\"" + std::string(n, 'x'); }, kHostileSize, one},
        {"one line without a line end", [](size_t n) { return std::string(n, 'y'); }, kHostileSize, one},
        {"commas", [](size_t n) { return std::string(n, ','); }, 20000, one},
        {"CR-only line ends", [](size_t n) { return RepeatedText("a,b\r", n); }, 20000,
         [](size_t n) { return n; }},
        {"NUL bytes",
         [](size_t n) { return RepeatedText(std::string("a\0b,c\r\n", 7), n) + std::string("\0\0,\0", 4); },
         20000, [](size_t n) { return n + 1; }},
    };
    (void)CsvReadingWork("a,b\r\n"); // the shared robot builds its scanner and grammar on first use
    for (const HostileCsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string few = c.text(c.size / 16);
        const std::string many = c.text(c.size / 4);
        ASSERT_TRUE(WorkGrowsLinearly(CsvReadingWork(few), few.size(), CsvReadingWork(many), many.size()));
        const CsvRows rows = ReadCsvRows(c.text(c.size), kCsvBlankModeCallers);
        EXPECT_EQ(rows.size(), c.rows(c.size));
    }
    EXPECT_EQ(ReadCsvRows(std::string(20000, ','), 3).front().size(), 20001u);
}

TEST(CLQCsvHostileInputTest, ReferencesBeyondWhatIsDefinedStayText)
{
    std::string text = "<a>";
    for (int i = 0; i < 2000; ++i)
        text += "&lol9;&#x110000;&#99999999999999999999;";
    text += "</a>";
    RefPtr<CLQBDXml> read = ReadXmlText(text, false);
    ASSERT_NE(read->GetFirstNode(), nullptr);
    EXPECT_EQ(std::string(read->GetNodeText(read->GetFirstNode())).size(), text.size() - 7);
}
