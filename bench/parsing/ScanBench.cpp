#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "LEX/ILexScanNotifier.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/scan/CLexScanRobot.h"
#include "parsing/states/CLQStateTable.h"

// Scanning speed of the robots against a hand-written switch scanner of the same tokens,
// on 4 MiB of irregular program-like ASCII text: identifiers, integers and decimals (a
// number followed by ".." ends two characters back), one- and two-character operators,
// runs of white space (dropped), and stray punctuation.

namespace {

enum Token : int16_t
{
    kIdentifier = 1,
    kNumber = 2,
    kOperator = 3,
    kOperator2 = 4,
    kOther = 5,
};

constexpr size_t kTextSize = 4u << 20;

// What both scanners report: enough to prove they agree and to keep the work alive.
struct Tally
{
    uint64_t m_tokens = 0;
    uint64_t m_bytes = 0;
    uint64_t m_ids = 0;

    void Put(int32_t token, int32_t length)
    {
        ++m_tokens;
        m_bytes += static_cast<uint64_t>(length);
        m_ids += static_cast<uint64_t>(token) * static_cast<uint64_t>(length);
    }
    bool operator==(const Tally& other) const
    {
        return m_tokens == other.m_tokens && m_bytes == other.m_bytes && m_ids == other.m_ids;
    }
};

class TallyNotifier final : public ILexScanNotifier
{
public:
    int32_t FilterToken(int32_t token, const char*, int32_t) override { return token; }
    bool PutToken(int32_t token, const char*, int32_t length) override
    {
        m_tally.Put(token, length);
        return true;
    }
    void OnRejected(const char*, int32_t) override {}
    void OnError(const char*, int32_t, int32_t, int32_t, int32_t) override {}
    bool Veto(int32_t) override { return false; }

    Tally m_tally;
};

std::string MakeText()
{
    std::mt19937 random(2024);
    const auto pick = [&random](int count) {
        return static_cast<int>(random() % static_cast<unsigned>(count));
    };
    const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    const char* operators[] = {"+", "-", "*", "/", "=", "==", "<", "<=", ">", ">=", "!", "!=", "(",
                               ")", "{", "}", ";", ",", ".",  "[", "]",  "&", "|",  "%", "?",  ":"};
    const char* spaces[] = {" ", " ", " ", "  ", "\n", "\n    ", "\t", "\r\n"};
    const char* strays[] = {"#", "@", "$", "\"", "'", "\\", "`"};
    std::string text;
    text.reserve(kTextSize + 64);
    while (text.size() < kTextSize) {
        const int kind = pick(20);
        if (kind < 8) {
            for (int n = 1 + pick(pick(2) == 0 ? 4 : 16); n > 0; --n)
                text += letters[pick(53)];
            if (pick(3) == 0)
                text += std::to_string(pick(100));
        } else if (kind < 11) {
            text += std::to_string(pick(100000));
            if (pick(4) == 0)
                text += (pick(2) == 0 ? "." : "..") + std::to_string(pick(1000));
        } else if (kind < 17) {
            text += operators[pick(26)];
        } else if (kind < 19) {
            text += spaces[pick(8)];
        } else {
            text += strays[pick(7)];
        }
        if (pick(2) == 0)
            text += spaces[pick(8)];
    }
    text += "\n";
    return text;
}

bool IsLetter(uint8_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

// The yardstick: the same tokens by hand, one switch per token start.
Tally HandScan(const std::string& input)
{
    Tally tally;
    const char* p = input.data();
    const char* end = p + input.size();
    while (p < end) {
        const char* start = p;
        const auto c = static_cast<uint8_t>(*p++);
        switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            continue;
        case '=':
        case '!':
        case '<':
        case '>':
            if (p < end && *p == '=') {
                ++p;
                tally.Put(kOperator2, 2);
            } else {
                tally.Put(kOperator, 1);
            }
            continue;
        case '+':
        case '-':
        case '*':
        case '/':
        case '%':
        case '&':
        case '|':
        case '^':
        case '~':
        case '?':
        case ':':
        case ';':
        case ',':
        case '.':
        case '(':
        case ')':
        case '{':
        case '}':
        case '[':
        case ']':
            tally.Put(kOperator, 1);
            continue;
        default:
            break;
        }
        if (IsLetter(c)) {
            while (p < end && (IsLetter(static_cast<uint8_t>(*p)) || IsDigit(static_cast<uint8_t>(*p))))
                ++p;
            tally.Put(kIdentifier, static_cast<int32_t>(p - start));
        } else if (IsDigit(c)) {
            while (p < end && IsDigit(static_cast<uint8_t>(*p)))
                ++p;
            if (p + 1 < end && *p == '.' && IsDigit(static_cast<uint8_t>(p[1]))) {
                p += 2;
                while (p < end && IsDigit(static_cast<uint8_t>(*p)))
                    ++p;
            }
            tally.Put(kNumber, static_cast<int32_t>(p - start));
        } else {
            tally.Put(kOther, 1);
        }
    }
    return tally;
}

// The same tokens as a lexer machine: a token ends on the first character that is not
// part of it, which is then read again.
RefPtr<CLexStateMachine> MakeMachine()
{
    auto machine = MakeRef<CLexStateMachine>();
    const auto on = [&machine](const char* from, const char* set, const char* to, uint32_t value,
                               LexActionKind kind = LexActionKind::None) {
        RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(false, 0);
        for (const char* c = set; *c != '\0'; ++c) {
            if (c[1] == '-' && c[2] != '\0') {
                condition->AddRange(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[2]));
                c += 2;
            } else {
                condition->AddChar(static_cast<uint8_t>(*c));
            }
        }
        const EVActionData data{static_cast<uint8_t>(kind), 0, 0, 0, 0};
        machine->AddConditionTransition(machine->GetOrCreateState(from), condition.Get(),
                                        machine->GetOrCreateState(to), &data, nullptr, value, 0);
    };
    const auto other = [&machine](const char* from, uint32_t value) {
        machine->AddTransition(machine->GetOrCreateState(from), machine->GetEndState(), nullptr, value, 0);
    };
    on("S", " \t\r\n", "D", 0, LexActionKind::Drop);
    on("S", "a-zA-Z_", "I", 0);
    on("I", "a-zA-Z0-9_", "I", 0);
    other("I", MakeLexValue(kIdentifier, 1, 1));
    on("S", "0-9", "N", 0);
    on("N", "0-9", "N", 0);
    other("N", MakeLexValue(kNumber, 1, 1));
    on("N", ".", "P", 0);
    other("P", MakeLexValue(kNumber, 2, 2));
    on("P", "0-9", "F", 0);
    on("F", "0-9", "F", 0);
    other("F", MakeLexValue(kNumber, 1, 1));
    on("S", "=!<>", "E", 0);
    on("E", "=", "D", MakeLexValue(kOperator2, 0, 0));
    other("E", MakeLexValue(kOperator, 1, 1));
    on("S", "+*/%&|^~?:;,.(){}[]", "D", MakeLexValue(kOperator, 0, 0));
    on("S", "-", "D", MakeLexValue(kOperator, 0, 0));
    other("S", MakeLexValue(kOther, 0, 0));
    return machine;
}

// The machine as a 128-column table: each cell holds what the state selects for the byte,
// column 0 its other transition; rows follow the state list, the end state is row 0.
RefPtr<CLQStateTable> MakeTable(CLexStateMachine& machine)
{
    auto table = MakeRef<CLQStateTable>(static_cast<int16_t>(machine.GetStateCount()), 128);
    const auto rowOf = [&machine](const CLQState* wanted) {
        int16_t row = 1;
        for (CLQState* state = machine.GetStartState(); state != machine.GetListEnd();
             state = state->GetNext(), ++row) {
            if (state == wanted)
                return row;
        }
        return int16_t{0};
    };
    int16_t row = 1;
    for (CLQState* state = machine.GetStartState(); state != machine.GetListEnd();
         state = state->GetNext(), ++row) {
        for (int c = 0; c < 128; ++c) {
            const CLQStateTransition* chosen = c == 0
                                                   ? state->GetDefaultTransition()
                                                   : state->FindTransition(static_cast<int8_t>(c), nullptr);
            if (chosen != nullptr)
                table->SetCell(row, c, rowOf(chosen->GetTarget()), &chosen->GetActionData(), nullptr,
                               chosen->GetValueLow(), chosen->GetValueHigh());
        }
    }
    return table;
}

const std::string& Text()
{
    static const std::string text = MakeText();
    return text;
}

Tally RobotScan(ILexRobot* robot, TallyNotifier& notifier)
{
    notifier.m_tally = Tally();
    if (!robot->ScanText(Text().c_str(), 0) || !robot->End()) {
        std::fprintf(stderr, "the robot failed on the benchmark text\n");
        std::abort();
    }
    return notifier.m_tally;
}

void RunRobot(benchmark::State& state, ILexRobot* robot, TallyNotifier& notifier)
{
    if (!(RobotScan(robot, notifier) == HandScan(Text()))) {
        std::fprintf(stderr, "the robot and the hand scanner disagree\n");
        std::abort();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(RobotScan(robot, notifier));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
    robot->Destroy();
}

void BM_ScanHandSwitch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(HandScan(Text()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_ScanHandSwitch)->Unit(benchmark::kMillisecond);

void BM_ScanRobotLinkedMachine(benchmark::State& state)
{
    RefPtr<CLexStateMachine> machine = MakeMachine();
    TallyNotifier notifier;
    RunRobot(state, CLexScanRobot::Create(machine.Get(), &notifier, 0, 0), notifier);
}
BENCHMARK(BM_ScanRobotLinkedMachine)->Unit(benchmark::kMillisecond);

void BM_ScanRobotStateTable(benchmark::State& state)
{
    RefPtr<CLexStateMachine> machine = MakeMachine();
    RefPtr<CLQStateTable> table = MakeTable(*machine);
    TallyNotifier notifier;
    RunRobot(state, CLexScanRobot::Create(table.Get(), &notifier, 0, 0), notifier);
}
BENCHMARK(BM_ScanRobotStateTable)->Unit(benchmark::kMillisecond);

} // namespace
