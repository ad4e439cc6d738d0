#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/NothrowNewFailure.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/lexer/CLexPartition.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/scan/CLexScanRobot.h"
#include "parsing/support/RecordingNotifier.h"

namespace {

// Builds the identifier-and-plus machine, compiles it, writes its tables and scans
// "ab+cd" with it, each step checking what it got: what was not made is not used.
// Answers the tokens delivered.
std::vector<std::string> BuildAndScan()
{
    RecordingNotifier notifier;
    RefPtr<CLexStateMachine> machine = MakeRef<CLexStateMachine>();
    if (!machine || !machine->IsReady())
        return {};
    CLexPartition partition(CLexPartition::Start::AllBytes);
    const auto on = [&](const char* from, uint8_t low, uint8_t high, const char* to, uint32_t value) {
        RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(false, uint8_t{0});
        if (!condition)
            return;
        condition->AddRange(low, high);
        (void)partition.AddCondition(*condition);
        machine->AddConditionTransition(machine->GetOrCreateState(from), condition.Get(),
                                        machine->GetOrCreateState(to), nullptr, nullptr, value, 0);
    };
    on("S", 'a', 'z', "I", 0);
    on("I", 'a', 'z', "I", 0);
    on("S", '+', '+', "D", MakeLexValue(6, 0, 0));
    machine->AddTransition(machine->GetOrCreateState("I"), machine->GetEndState(), nullptr,
                           MakeLexValue(5, 1, 1), 0);
    uint8_t map[256] = {};
    machine->SetClassMap(map, partition.FillClassMap(map));
    if (machine->NumberStates() && machine->CheckDeterminism()) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        (void)machine->WriteCompiled(stream.Get());
    }
    CLexScanRobot* robot = CLexScanRobot::Create(machine.Get(), &notifier, 0, 0);
    if (robot == nullptr)
        return {};
    (void)robot->ScanText("ab+cd", 0);
    (void)robot->End();
    robot->Destroy();
    return notifier.m_tokens;
}

// Every allocation of the building and scanning in turn fails once: nothing crashes or
// leaks (the sanitizers watch), and with memory enough the tokens come out whole.
TEST(LexOutOfMemoryTest, EachFailedAllocationIsMetCleanly)
{
    int failures = 0;
    for (int skip = 0;; ++skip) {
        NothrowNewFailure failure(skip);
        const std::vector<std::string> tokens = BuildAndScan();
        if (!failure.Happened()) {
            EXPECT_EQ(tokens, std::vector<std::string>({"5 ab", "6 +", "5 cd"}));
            break;
        }
        ++failures;
    }
    EXPECT_GT(failures, 20);
}

} // namespace
