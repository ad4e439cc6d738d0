/*
 * Feeds short texts to recognisers taken from CLexStateMachines and checks which actions they
 * report, in order and with the exact text of each. A reader is given a getter of
 * CLexStateMachines, attaches to the recogniser it selects, and logs every action during a run, so
 * a whole run compares as one list of strings. The remaining tests cover lifetime: repeated calls
 * share one instance and its recognisers until the exit event is published.
 */
#include "parsing/recognizers/CLexStateMachines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/recognizers/CLexRecognizerReader.h"
#include "parsing/support/LexTestPlatform.h"

namespace {

// Records each action with its lexeme as "<action>:<lexeme>".
class RecordingReader final : public CLexRecognizerReader
{
public:
    explicit RecordingReader(Recognizer recognizer) : m_recognizer(recognizer) {}

    bool Bind() override { return Attach(m_recognizer); }
    std::vector<std::string> Read(const char* text)
    {
        // Without this a second Read on the same reader would return the earlier entries too.
        m_log.clear();
        EXPECT_TRUE(Run(text));
        return m_log;
    }

private:
    bool OnAction(int16_t action, const char* lexeme, int32_t length) override
    {
        // The lexeme is copied by its length, so nothing here relies on a terminator after it.
        m_log.push_back(std::to_string(action) + ":" + std::string(lexeme, static_cast<size_t>(length)));
        return true;
    }

    Recognizer m_recognizer;
    std::vector<std::string> m_log;
};

struct Case
{
    const char* name;
    // Selects the recogniser; the same character can have another action under another one, as "a"
    // opens with 15 under GetGrammar but 14 under GetRegular.
    RecordingReader::Recognizer choose;
    const char* text;
    std::vector<std::string> expected;
};

TEST(CLexStateMachinesTest, RecognisersReportTheirActions)
{
    // A slash is reported on its own as action 1, and the next character then loses its special
    // meaning: in "[/^][]" the caret comes as 7, a class item, not as 6, the negation seen in
    // "[^a-c/x/]]". Quoted text differs, since 17 carries "a/'b" as one lexeme with the slash
    // still in it.
    const Case cases[] = {
        {"production with class and target",
         &CLexStateMachines::GetGrammar,
         "{l}(N1)",
         {"1:{", "4:l", "1:(", "14:N1"}},
        {"production items",
         &CLexStateMachines::GetGrammar,
         "a|./(x",
         {"15:a", "13:|", "3:.", "1:/", "15:(", "15:x"}},
        {"production class",
         &CLexStateMachines::GetGrammar,
         "[^a-c/x/]]",
         {"5:[", "6:^", "7:a", "9:-", "7:c", "1:/", "8:x", "1:/", "7:]", "10:]"}},
        {"escape in the first class item",
         &CLexStateMachines::GetGrammar,
         "[/^][]",
         {"5:[", "1:/", "7:^", "10:]", "5:[", "11:]"}},
        {"named class text",
         &CLexStateMachines::GetNamedCondition,
         "[^/-]x",
         {"5:[", "6:^", "1:/", "7:-", "10:]", "15:x"}},
        {"condition text",
         &CLexStateMachines::GetCondition,
         "^a/.b.",
         {"1:^", "14:a", "1:/", "13:.", "13:b", "3:."}},
        {"expression",
         &CLexStateMachines::GetRegular,
         "a*(b|/.)/n",
         {"14:a", "13:*", "16:(", "14:b", "13:|", "1:/", "14:.", "16:)", "1:/", "15:n"}},
        {"quoted text keeps its escapes",
         &CLexStateMachines::GetRegular,
         "'a/'b'{x}",
         {"1:'", "17:a/'b", "1:{", "4:x"}},
        {"unfinished piece at the end is dropped", &CLexStateMachines::GetGrammar, "a(X", {"15:a", "1:("}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderPtr<RecordingReader> reader = MakeReader<RecordingReader>(c.choose);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->Read(c.text), c.expected);
    }
}

TEST(CLexStateMachinesTest, InstanceAndRecognisersAreShared)
{
    CLexStateMachines* machines = CLexStateMachines::Get();
    ASSERT_NE(machines, nullptr);
    EXPECT_EQ(CLexStateMachines::Get(), machines);
    CGenFAStateMachine* grammar = machines->GetGrammar();
    ASSERT_NE(grammar, nullptr);
    EXPECT_EQ(machines->GetGrammar(), grammar);
    EXPECT_NE(machines->GetRegular(), grammar);
}

// The exit event frees the instance and its recognisers; a reader still running keeps its
// recogniser, and the next use makes and subscribes a new instance.
TEST(CLexStateMachinesTest, ExitEventFreesTheInstance)
{
    // Makes sure an instance exists and is subscribed, so the count below holds whichever tests
    // ran before.
    ASSERT_NE(CLexStateMachines::Get(), nullptr);
    TestPublisher& exit = LexTestPlatform::GetExitChannel();
    EXPECT_EQ(exit.GetSubscriberCount(), 1u);
    // The reader has to be made before the exit event, so that it already holds its recogniser
    // when the instance goes.
    ReaderPtr<RecordingReader> reader = MakeReader<RecordingReader>(&CLexStateMachines::GetCondition);
    ASSERT_NE(reader, nullptr);
    LexTestPlatform::PublishExit();
    EXPECT_EQ(exit.GetSubscriberCount(), 0u);
    EXPECT_EQ(reader->Read("ab"), (std::vector<std::string>{"13:a", "13:b"}));
    // The subscriber count proves the renewal; comparing addresses would not, because a freed
    // address may be handed out again.
    ASSERT_NE(CLexStateMachines::Get(), nullptr);
    EXPECT_EQ(exit.GetSubscriberCount(), 1u);
}

} // namespace
