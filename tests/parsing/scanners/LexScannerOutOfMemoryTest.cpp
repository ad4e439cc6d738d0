#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "common/support/NothrowNewFailure.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/support/LexTestPlatform.h"
#include "parsing/support/ScanTokens.h"
#include "parsing/support/ScannerPtr.h"

namespace {

// Builds a regular-expression scanner and a grammar scanner from scratch (the shared
// recognisers included), writes the first to a stream, reads it back and scans with all
// three. Answers the tokens, or the first error.
std::vector<std::string> BuildAndScan(int32_t& error)
{
    LexTestPlatform::PublishExit(); // the recognisers are made again
    std::vector<std::string> tokens;
    ScannerPtr<ILexScannerRegular> regular(CreateLexScannerRegular(LexOptimize::On));
    ScannerPtr<ILexScannerGrammar> grammar(CreateLexScannerGrammar(LexOptimize::Off));
    if (!regular || !grammar)
        return tokens;
    (void)regular->DefineName("d", "[0-9]");
    (void)regular->AddRule("[a-z]+", 1);
    (void)regular->AddRule("{d}+", 2);
    (void)regular->AddRule("'+'", 3);
    (void)grammar->DefineName("l", "[a-z]");
    CLexTokenMachine* word = grammar->AddMachine("W", 1, 1, 1);
    (void)grammar->AddProduction(word, "W", "{l}(W)", nullptr);
    (void)grammar->AddProduction(word, "W", "", nullptr);
    (void)grammar->AddProductionWithSpec(grammar->AddMachineWithSpec("P", "\n:PLUS"), "P", "+", nullptr);
    if (!regular->Build(0, LexBuildCheck::None) || !grammar->Build(0, LexBuildCheck::Determinism)) {
        error = regular->GetError() != 0 ? regular->GetError() : grammar->GetError();
        return tokens;
    }
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    (void)regular->WriteTable(stream.Get(), 0);
    ScannerPtr<ILexScannerManual> read(CreateLexScanner(stream.Get()));
    for (ILexScanner* scanner :
         {static_cast<ILexScanner*>(regular.get()), static_cast<ILexScanner*>(grammar.get()),
          static_cast<ILexScanner*>(read.get())}) {
        if (scanner == nullptr || !scanner->Build(0, LexBuildCheck::None))
            continue;
        for (const std::string& token : ScanTokens(scanner, "ab+cd").tokens)
            tokens.push_back(token);
    }
    return tokens;
}

// Every allocation of the builders that reports its failure fails once in turn: nothing
// crashes or leaks, the build reports no memory, and what scans scans right.
TEST(LexScannerOutOfMemoryTest, EachFailedAllocationIsMetCleanly)
{
    const std::vector<std::string> expected = {"1 ab", "3 +",  "1 cd", "1 ab", "1 +",
                                               "1 cd", "1 ab", "3 +",  "1 cd"};
    int failures = 0;
    for (int skip = 0;; ++skip) {
        int32_t error = 0;
        std::vector<std::string> tokens;
        bool happened = false;
        {
            NothrowNewFailure failure(skip);
            tokens = BuildAndScan(error);
            happened = failure.Happened();
        }
        if (!happened) {
            EXPECT_EQ(tokens, expected);
            break;
        }
        ++failures;
        SCOPED_TRACE("allocation " + std::to_string(skip));
        EXPECT_TRUE(error == 0 || error == kLexErrorNoMemory) << error;
    }
    EXPECT_GT(failures, 50);
}

} // namespace
