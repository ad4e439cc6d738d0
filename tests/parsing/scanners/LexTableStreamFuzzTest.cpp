#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/TestMemoryStream.h"
#include "parsing/scanners/CLexScannerTable.h"
#include "parsing/support/MarkupTokenSets.h"
#include "parsing/support/ScannerPtr.h"

// The fuzz target of the lexer table stream (tests/fuzz/lexer_table/LexerTableFuzz.cpp),
// compiled into this test program so that the sweep below runs under the native sanitizers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::string Written(ILexScanner& scanner)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    EXPECT_TRUE(scanner.WriteTable(stream.Get(), 0));
    return stream->GetBytes();
}

// Valid streams of both forms: a small hand-made scanner, and the XML token set (machine
// form: its classes hold bytes beyond 0x7F).
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    ScannerPtr<ILexScannerManual> manual = MakeManualScanner();
    EXPECT_TRUE(manual->AddPatternTransition("S", "[a-z]", "I"));
    EXPECT_TRUE(manual->AddPatternTransition("I", "[a-z0-9]", "I"));
    EXPECT_TRUE(manual->AddPatternTransition("I", "@other_\n:ID<1", "D"));
    EXPECT_TRUE(manual->AddPatternTransition("S", "+\n:PLUS+1=2", "D"));
    seeds.push_back(Written(*manual));
    seeds.push_back(seeds.back());
    seeds.back()[3] = '0';
    ScannerPtr<ILexScannerGrammar> xml = MakeGrammarScanner();
    EXPECT_TRUE(DefineTokenSet(*xml, XmlTokenSet()));
    seeds.push_back(Written(*xml));
    return seeds;
}

void Fuzz(const std::string& bytes)
{
    (void)LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Mutations of valid streams through the fuzz entry point under the sanitizers: each byte
// set to values that matter (0, 1, 0x7F, 0x80, 0xFF) and flipped, truncations, and random
// runs of changes. No fault, no leak.
TEST(LexTableStreamFuzzTest, MutatedStreamsReadWithoutFault)
{
    std::mt19937 random(2024);
    int runs = 0;
    for (const std::string& seed : Seeds()) {
        ASSERT_GT(seed.size(), 26u);
        const size_t stride = seed.size() > 400 ? 7 : 1;
        for (size_t at = 0; at < seed.size(); at += stride) {
            for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFF, seed[at] ^ 0x01}) {
                std::string mutated = seed;
                mutated[at] = static_cast<char>(value);
                Fuzz(mutated);
                ++runs;
            }
        }
        for (size_t length = 0; length < seed.size(); length += stride)
            Fuzz(seed.substr(0, length));
        for (int round = 0; round < 300; ++round) {
            std::string mutated = seed;
            for (int changes = 1 + static_cast<int>(random() % 8); changes > 0; --changes) {
                const size_t at = random() % mutated.size();
                switch (random() % 3) {
                case 0:
                    mutated[at] = static_cast<char>(random());
                    break;
                case 1:
                    mutated.insert(at, 1 + random() % 24, static_cast<char>(random()));
                    break;
                default:
                    mutated.erase(at, 1 + random() % 24);
                    break;
                }
                if (mutated.empty())
                    mutated = seed;
            }
            Fuzz(mutated);
            ++runs;
        }
    }
    EXPECT_GT(runs, 3000);
}

// However large a count the header claims, the table made is bounded by the stream's
// length: a state of the stream takes at least 26 bytes.
TEST(LexTableStreamFuzzTest, TableRowsFollowTheStreamLength)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes = "LEX1";
        bytes += static_cast<char>(random());
        bytes += static_cast<char>(random() % 0x80);
        for (size_t extra = random() % 400; extra > 0; --extra)
            bytes += static_cast<char>(random() % 3 == 0 ? random() : 0);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes, "rb");
        ScannerPtr<ILexScannerManual> scanner(CreateLexScanner(stream.Get()));
        auto* table = dynamic_cast<CLexScannerTable*>(scanner.get());
        ASSERT_NE(table, nullptr);
        if (table->GetTable() != nullptr) {
            EXPECT_LE(static_cast<size_t>(table->GetTable()->GetRowCount()), (bytes.size() - 6) / 26 + 1);
        }
    }
}

} // namespace
