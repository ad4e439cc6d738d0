#include <gtest/gtest.h>

#include <string>

#include "serializer/plaintext/CLQCsv.h"
#include "serializer/support/CsvTableText.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/XmlTestDocuments.h"

namespace {

// Sizes that keep the sanitized build quick.
constexpr size_t kHostileSize = 200 * 1024;

struct HostileCsvCase
{
    const char* name;
    std::string text;
    size_t rows;
};

} // namespace

// Each input reads as the rows it holds. Going back over the text for every token or value
// would take minutes at these sizes; how long a reading takes is for the benchmarks, the
// reader keeping no count of its work that a test could compare.
TEST(CLQCsvHostileInputTest, LargeMalformedTextsReadAsTheirRows)
{
    const HostileCsvCase cases[] = {
        {"quote never closed", "a,b\r\n\"" + std::string(kHostileSize, 'x'), 1},
        {"one line without a line end", std::string(kHostileSize, 'y'), 1},
        {"twenty thousand commas", std::string(20000, ','), 1},
        {"CR-only line ends",
         [] {
             std::string text;
             for (int i = 0; i < 20000; ++i)
                 text += "a,b\r";
             return text;
         }(),
         20000},
        {"NUL bytes", std::string("a\0b,c\r\n\0\0,\0", 11), 2},
    };
    for (const HostileCsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvRows rows = ReadCsvRows(c.text, kCsvBlankModeCallers);
        EXPECT_EQ(rows.size(), c.rows);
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
