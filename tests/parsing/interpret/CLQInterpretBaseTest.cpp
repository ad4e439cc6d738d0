#include "parsing/interpret/CLQInterpretBase.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/ILexRobot.h"
#include "LEX/ILexScannerGrammar.h"
#include "LEX/ISyntaxRobot.h"
#include "LEX/LexScannerFactory.h"
#include "parsing/grammar/CSyntaxAnalysisDefaults.h"
#include "parsing/interpret/CLQInterpretRobot.h"
#include "parsing/support/StringTokenProvider.h"
#include "parsing/xml/CBDXmlRobot.h"

namespace {

// A parsing robot that records what the driver asks of it.
class FakeSyntaxRobot final : public ISyntaxRobot
{
public:
    explicit FakeSyntaxRobot(std::vector<std::string>& log, SyntaxError& error) : m_log(log), m_error(error)
    {
    }

    bool Begin() override
    {
        m_log.push_back("begin");
        return true;
    }
    void PutToken(int32_t column, int64_t value) override
    {
        m_log.push_back("put " + std::to_string(column) + " " + std::to_string(value));
    }
    void PutText(const char*) override {}
    void End(SyntaxEnd again) override { m_log.push_back(again == SyntaxEnd::Again ? "end again" : "end"); }
    ISyntaxTree* GetTree() override { return nullptr; }
    void Release() override { delete this; }
    SyntaxError GetError() override { return m_error; }

private:
    std::vector<std::string>& m_log;
    SyntaxError& m_error;
};

class FakeAnalysis final : public CSyntaxAnalysisDefaults
{
public:
    FakeAnalysis(std::vector<std::string>& log, SyntaxError& error) : m_log(log), m_error(error) {}

    bool Build() override { return true; }
    ISyntaxRobot* CreateRobot(ISyntaxAnalysisNotifier*, uintptr_t, uintptr_t) override
    {
        m_log.push_back("robot");
        return new FakeSyntaxRobot(m_log, m_error);
    }

private:
    std::vector<std::string>& m_log;
    SyntaxError& m_error;
};

// Words of lower-case letters are token 2, blanks token 3; the broken variant adds a
// machine of a token id that does not fit, so its scanner never builds.
class WordRobot final : public CLQInterpretRobot
{
public:
    explicit WordRobot(bool broken = false) : m_broken(broken) {}

    std::vector<std::string> m_log;
    SyntaxError m_error = SyntaxError::None;

protected:
    void BuildScanner() override
    {
        ILexScannerGrammar* scanner = CreateLexScannerGrammar(LexOptimize::Off);
        m_scanner = scanner;
        if (m_broken)
            (void)scanner->AddMachine("X0", 0x10000, 1, 1); // a token id beyond 16 bits: error 8
        (void)scanner->DefineName("a", "[a-z]");
        (void)scanner->DefineName("b", "[ ]");
        CLexTokenMachine* words = scanner->AddMachine("W0", 2, 1, 1);
        (void)scanner->AddProduction(words, "W0", "{a}(W1)", nullptr);
        (void)scanner->AddProduction(words, "W1", "{a}(W1)", nullptr);
        (void)scanner->AddProduction(words, "W1", "", nullptr);
        CLexTokenMachine* blanks = scanner->AddMachine("B0", 3, 1, 1);
        (void)scanner->AddProduction(blanks, "B0", "{b}(B1)", nullptr);
        (void)scanner->AddProduction(blanks, "B1", "{b}(B1)", nullptr);
        (void)scanner->AddProduction(blanks, "B1", "", nullptr);
    }
    void BuildAnalysis(ISyntaxAnalysisConflicter*) override { m_analysis = new FakeAnalysis(m_log, m_error); }

private:
    bool m_broken;
};

// Records the tokens and scan errors it receives and feeds each token on with value 0.
class RecordingDriver final : public CLQInterpretBase
{
public:
    using CLQInterpretBase::CLQInterpretBase;
    using CLQInterpretBase::PutToken;

    bool PutToken(int32_t token, const char* text, int32_t length) override
    {
        m_tokens.push_back(std::to_string(token) + " " + std::string(text, static_cast<size_t>(length)));
        PutToken(token, 0);
        return true;
    }
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override
    {
        m_errors.push_back(std::string(text == nullptr ? "null" : text) + " " + std::to_string(count) + " " +
                           std::to_string(zero + count2 + count3));
    }

    std::vector<std::string> m_tokens;
    std::vector<std::string> m_errors;
};

struct ConflictCase
{
    const char* name;
    bool existingReduces;
    bool candidateReduces;
    SyntaxResolution expected;
};

TEST(CLQInterpretRobotTest, ShiftWinsOverReduceAndTwoReductionsFail)
{
    constexpr ConflictCase kCases[] = {
        {"reduce against reduce", true, true, SyntaxResolution::Refuse},
        {"shift against reduce", false, true, SyntaxResolution::Keep},
        {"reduce against shift", true, false, SyntaxResolution::Take},
        {"shift against shift", false, false, SyntaxResolution::Keep},
    };
    WordRobot robot;
    for (const ConflictCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const SyntaxConflictEntry existing = {4, 0, static_cast<uint8_t>(c.existingReduces)};
        const SyntaxConflictEntry candidate = {4, 0, static_cast<uint8_t>(c.candidateReduces)};
        EXPECT_EQ(robot.ResolveLRConflict(&existing, &candidate), c.expected);
    }
    EXPECT_EQ(robot.ResolveLLConflict(1, 2), 0);
}

// A scanner that fails to build is reported once to the driver's OnError (its error code
// where a count goes) and the scanner's answer is handed back: no robot for an unbuilt
// scanner, so nothing is scanned.
TEST(CLQInterpretRobotTest, CreateScannerReportsAFailedBuild)
{
    WordRobot robot(true);
    RecordingDriver driver(&robot);
    ILexRobot* scan = robot.CreateScanner(&driver, 0, 0);
    EXPECT_EQ(scan, nullptr);
    if (scan != nullptr)
        scan->Destroy();
    EXPECT_EQ(driver.m_errors, std::vector<std::string>{"null 8 0"});
    EXPECT_FALSE(driver.StartText("ab", 0));
    EXPECT_EQ(driver.m_errors.size(), 1u);
    EXPECT_TRUE(driver.m_tokens.empty());
}

TEST(CLQInterpretBaseTest, FirstTokenMakesTheParsingRobotAndBeginsOnce)
{
    WordRobot robot;
    RecordingDriver driver(&robot);
    EXPECT_TRUE(driver.StartText("ab cd", 0));
    EXPECT_EQ(driver.Stop(SyntaxEnd::Again), SyntaxError::None);
    EXPECT_EQ(driver.m_tokens, (std::vector<std::string>{"2 ab", "3  ", "2 cd"}));
    EXPECT_EQ(robot.m_log,
              (std::vector<std::string>{"robot", "begin", "put 2 0", "put 3 0", "put 2 0", "end again"}));
}

// Stop works once until the next start, and answers the parsing robot's error.
TEST(CLQInterpretBaseTest, StopOncePerStartAnswersTheRobotError)
{
    WordRobot robot;
    RecordingDriver driver(&robot);
    EXPECT_EQ(driver.Stop(SyntaxEnd::Again), SyntaxError::None); // no token yet: no parsing robot
    EXPECT_TRUE(driver.StartText("ab", 0));
    EXPECT_FALSE(driver.IsStopped());
    robot.m_error = SyntaxError::Syntax;
    EXPECT_EQ(driver.Stop(SyntaxEnd::Again), SyntaxError::Syntax);
    EXPECT_TRUE(driver.IsStopped());
    EXPECT_EQ(driver.Stop(SyntaxEnd::Final), SyntaxError::Syntax);
    robot.m_error = SyntaxError::None;
    EXPECT_TRUE(driver.StartText("cd", 0));
    EXPECT_EQ(driver.Stop(SyntaxEnd::Final), SyntaxError::None);
    EXPECT_EQ(robot.m_log,
              (std::vector<std::string>{"robot", "begin", "end again", "begin", "put 2 0", "end"}));
    EXPECT_EQ(driver.GetSyntaxError(), SyntaxError::None);
}

TEST(CLQInterpretBaseTest, FilterNotificationSkipsRunsOfKindsOneAndTwo)
{
    struct Step
    {
        int32_t kind;
        bool swallowed;
    };
    // The skip flag is set at first and after every Stop.
    constexpr Step kSteps[] = {
        {1, true},  {2, true},  {3, false}, // a kind other than 1 and 2 clears the flag
        {1, false}, {2, false},             // without the flag 2 sets it
        {1, true},  {4, false}, {4, false},
    };
    WordRobot robot;
    RecordingDriver driver(&robot);
    int index = 0;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(driver.FilterNotification(step.kind), step.swallowed);
    }
    EXPECT_TRUE(driver.StartText("a", 0));
    (void)driver.Stop(SyntaxEnd::Final);
    EXPECT_TRUE(driver.FilterNotification(2));
}

// A scan over a token provider delivers the tokens a scan of the same text does.
TEST(CLQInterpretBaseTest, StartOverAProviderMatchesStartText)
{
    const std::string text = "<a x=\"1\">hi &amp; 12% </a>";
    CBDXmlRobot robot;
    RecordingDriver byText(&robot);
    EXPECT_TRUE(byText.StartText(text.c_str(), 0));
    (void)byText.Stop(SyntaxEnd::Final);
    RecordingDriver byProvider(&robot);
    StringTokenProvider provider(text);
    EXPECT_TRUE(byProvider.Start(&provider));
    (void)byProvider.Stop(SyntaxEnd::Final);
    EXPECT_GT(byText.m_tokens.size(), 10u);
    EXPECT_EQ(byProvider.m_tokens, byText.m_tokens);
}

} // namespace
