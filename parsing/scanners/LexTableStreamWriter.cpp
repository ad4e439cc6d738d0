#include <new>
#include <unordered_map>
#include <vector>

#include "CO/ICOByteStream.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQDebug.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/CLexTransition.h"
#include "parsing/scanners/LexTableStream.h"

QXV_DEBUG_CHANNEL("parsing")

// note [lexer table stream]
//
// Little-endian throughout:
//
//   | offset | size | field                                                               |
//   | 0      | 4    | "Lex0"; the fourth byte is '1' (0x31) when the table form applies   |
//   | 4      | 2    | the number of states + 1                                            |
//   | 6      | ...  | per listed state, from the start state: number (2), kind (2: 1 the  |
//   |        |      | start, 0 others), its transition records, then the end record      |
//
// States are numbered 1, 2, ... in list order (the start state is 1); the end state is not
// written, and transitions into it name state 0. A transition record is 22 bytes and its
// ranges: the 64-bit value (8), the other flag (1), the negated flag (1), the action data
// (8), the number of ranges (2), the target's number (2), then each range's low and high
// byte. A state lists its conditional transitions newest first, then its other transition.
// The end record has value 0, negated flag 1, no ranges and target 0xFFFF.
//
// The table form is a state table of 128 columns, the row being the state's number: it
// applies when fewer than 255 rows are needed, no conditional transition is negated and
// every range lies within 0x00-0x7F, so that what is written reads back the same. Target 0
// then continues in row 1, the start.
//
// Readers take streams as untrusted. The machine form makes each state at most once and
// only from a record, so memory follows the stream's length. The table form makes no row
// that the stream cannot describe (a state written takes at least 26 bytes) and leaves out
// records of rows or targets outside the table and range bytes beyond column 127.

namespace {

constexpr int32_t kMaxStates = 0x7FFE; // the count is read as a signed 16-bit number
constexpr char kDashes[] = "-------------------------------------------------------------------\r\n";

class TableBytes
{
public:
    void PutU8(uint8_t value) { m_bytes.push_back(value); }
    void PutU16(uint16_t value)
    {
        PutU8(static_cast<uint8_t>(value));
        PutU8(static_cast<uint8_t>(value >> 8));
    }
    void PutU32(uint32_t value)
    {
        PutU16(static_cast<uint16_t>(value));
        PutU16(static_cast<uint16_t>(value >> 16));
    }

    std::vector<uint8_t> m_bytes;
};

struct Writer
{
    // Writes one transition record with its ranges; false when the table form cannot hold it.
    bool PutRecord(const CLexTransition& transition, uint16_t target)
    {
        const CLexTransCondition* condition = transition.GetLexCondition();
        const uint8_t negated = condition != nullptr && condition->IsNegated() ? 1 : 0;
        const auto ranges = static_cast<uint16_t>(condition != nullptr ? condition->GetRangeCount() : 0);
        bytes.PutU32(transition.GetValueLow());
        bytes.PutU32(transition.GetValueHigh());
        bytes.PutU8(transition.IsOther() ? 1 : 0);
        bytes.PutU8(negated);
        const EVActionData& data = transition.GetActionData();
        bytes.PutU8(data.m_kind);
        bytes.PutU8(static_cast<uint8_t>(data.m_adjust));
        bytes.PutU8(data.m_counted);
        bytes.PutU8(data.m_reserved);
        bytes.PutU32(static_cast<uint32_t>(data.m_count));
        bytes.PutU16(ranges);
        bytes.PutU16(target);
        DebugPrint(listing, ".   Trans num=%d user_data=%d, is_other=%d, cond_not=%d, cond_count=%d\r\n",
                   target, static_cast<int32_t>(transition.GetValueLow()), transition.IsOther() ? 1 : 0,
                   negated, ranges);
        bool fits = negated == 0 || transition.IsOther();
        for (const CLexTransCondition::Range* range = condition != nullptr ? condition->GetFirstRange()
                                                                           : nullptr;
             range != nullptr; range = range->m_next) {
            bytes.PutU8(range->m_low);
            bytes.PutU8(range->m_high);
            DebugPrint(listing, "    [%d,\t%d ]\r\n", range->m_low, range->m_high);
            fits = fits && range->m_high < 0x80;
        }
        return fits;
    }

    void PutEndRecord()
    {
        bytes.PutU32(0);
        bytes.PutU32(0);
        bytes.PutU8(0);
        bytes.PutU8(1);
        bytes.PutU32(0);
        bytes.PutU32(0);
        bytes.PutU16(0);
        bytes.PutU16(kLexTableEndTarget);
    }

    uint16_t NumberOf(const CLQState* state) const
    {
        const auto found = numbers.find(state);
        return found != numbers.end() ? found->second : 0; // the end state
    }

    TableBytes bytes;
    std::unordered_map<const CLQState*, uint16_t> numbers;
    bool listing = false;
};

} // namespace

bool WriteLexTable(CLexStateMachine& machine, ICOByteStream* stream)
{
    QXV_TRACE("stream %p", static_cast<void*>(stream));
    if (stream == nullptr || machine.GetStartState() == nullptr)
        return false;
    try {
        Writer writer;
        writer.listing = LQDebugChannelHere::s_channel.IsOn();
        for (CLQState* state = machine.GetStartState(); state != nullptr && state->GetKind() >= 0;
             state = state->GetNext())
            writer.numbers.emplace(state, static_cast<uint16_t>(writer.numbers.size() + 1));
        const auto states = static_cast<int32_t>(writer.numbers.size());
        if (states > kMaxStates) {
            QXV_WARN("%d states are more than the stream numbers", states);
            return false;
        }
        for (const char c : {'L', 'e', 'x', '0'})
            writer.bytes.PutU8(static_cast<uint8_t>(c));
        writer.bytes.PutU16(static_cast<uint16_t>(states + 1));
        bool table = states + 1 < 255;
        DebugPrint(writer.listing, "%s", kDashes);
        for (CLQState* state = machine.GetStartState(); state != nullptr && state->GetKind() >= 0;
             state = state->GetNext()) {
            const uint16_t number = writer.NumberOf(state);
            writer.bytes.PutU16(number);
            writer.bytes.PutU16(static_cast<uint16_t>(state->GetKind()));
            DebugPrint(writer.listing, "- State num=%d flag=%d\r\n", number, state->GetKind());
            if (const auto* list = static_cast<CLexState*>(state)->GetLexTransitions()) {
                for (CLexTransitionsIterator it = list->CreateIterator(); !it.IsDone(); it.Next())
                    table =
                        writer.PutRecord(*it.Current(), writer.NumberOf(it.Current()->GetTarget())) && table;
            }
            if (const auto* other = static_cast<const CLexTransition*>(state->GetDefaultTransition()))
                table = writer.PutRecord(*other, writer.NumberOf(other->GetTarget())) && table;
            writer.PutEndRecord();
            DebugPrint(writer.listing, "\r\n");
        }
        DebugPrint(writer.listing, "%s", kDashes);
        if (table)
            writer.bytes.m_bytes[3] = '1';
        const int64_t start = stream->Tell();
        const std::vector<uint8_t>& bytes = writer.bytes.m_bytes;
        const uint32_t written = stream->Write(bytes.data(), 1, static_cast<uint32_t>(bytes.size()));
        stream->Seek(start);
        stream->Flush();
        return written == bytes.size();
    } catch (const std::bad_alloc&) {
        return false;
    }
}
