/*
 * Rebuilds a lexer from the byte stream that WriteLexTable lays out, either as a linked state
 * machine or as a 128-column state table. Both readers share one loop: a state header, then
 * transition records until one whose target is kLexTableEndTarget. The machine reader starts at
 * the first state header, while the table reader starts two bytes earlier, at the state count.
 * Input that ends early is not reported as an error: what was read up to then stays in the machine
 * or table.
 */
#include <algorithm>
#include <new>
#include <unordered_map>

#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/scanners/CLexByteCursor.h"
#include "parsing/scanners/LexTableStream.h"
#include "parsing/states/CLQStateTable.h"

QXV_DEBUG_CHANNEL("parsing")

// see note [lexer table stream] in LexTableStreamWriter.cpp

namespace {

constexpr int16_t kEndStateKind = 2;
constexpr int16_t kStartStateKind = 1;
constexpr size_t kSmallestStateRecord = 4 + 22; // number, kind and the end record
constexpr int kTableColumns = 128;

struct Record
{
    uint32_t m_valueLow = 0;
    uint32_t m_valueHigh = 0;
    uint8_t m_other = 0;
    uint8_t m_negated = 0;
    EVActionData m_actionData;
    uint16_t m_target = 0;
    const uint8_t* m_ranges = nullptr; // pairs of low and high bytes, borrowed from the cursor
    uint16_t m_rangeCount = 0;
};

// False at the end of the bytes, also when the ranges are cut short.
bool ReadRecord(CLexByteCursor& cursor, Record& record)
{
    uint8_t adjust = 0;
    uint32_t count = 0;
    // The order of these reads is the record's byte layout, 22 bytes in all before the ranges, so
    // it must match PutRecord and PutEndRecord.
    if (!cursor.ReadU32(record.m_valueLow) || !cursor.ReadU32(record.m_valueHigh) ||
        !cursor.ReadU8(record.m_other) || !cursor.ReadU8(record.m_negated) ||
        !cursor.ReadU8(record.m_actionData.m_kind) || !cursor.ReadU8(adjust) ||
        !cursor.ReadU8(record.m_actionData.m_counted) || !cursor.ReadU8(record.m_actionData.m_reserved) ||
        !cursor.ReadU32(count) || !cursor.ReadU16(record.m_rangeCount) || !cursor.ReadU16(record.m_target))
        return false;
    // The byte carries a signed value: 0xFF becomes -1.
    record.m_actionData.m_adjust = static_cast<int8_t>(adjust);
    record.m_actionData.m_count = static_cast<int32_t>(count);
    // Each range takes two bytes, so a count of 3 consumes 6.
    return cursor.ReadBytes(2u * record.m_rangeCount, record.m_ranges);
}

bool ReadStateHeader(CLexByteCursor& cursor, uint16_t& number, int16_t& kind)
{
    uint16_t rawKind = 0;
    if (!cursor.ReadU16(number) || !cursor.ReadU16(rawKind))
        return false;
    kind = static_cast<int16_t>(rawKind);
    return true;
}

// The states of the machine form by their numbers; 0 is the end state.
class MachineStates
{
public:
    explicit MachineStates(CLexStateMachine& machine) : m_machine(machine) {}

    // Number 0 is not stored, since Find answers the end state for it without looking in the map.
    void Name(uint16_t number, CLexState* state)
    {
        if (number != 0)
            m_states[number] = state;
    }
    // The state of the number, made when missing; null when memory runs out.
    CLexState* Find(uint16_t number)
    {
        if (number == 0)
            return m_machine.GetLexEnd();
        // A state can be named as a target before its own header arrives. If state 1 has a record
        // to 3, state 3 is made here, and the later header 3 finds the same object.
        CLexState*& state = m_states[number];
        if (state == nullptr)
            state = static_cast<CLexState*>(m_machine.AddState(0));
        return state;
    }

private:
    CLexStateMachine& m_machine;
    std::unordered_map<uint16_t, CLexState*> m_states;
};

// Adds the record's transition; false when memory runs out.
bool AddRecord(CLexStateMachine& machine, CLexState* from, CLexState* to, const Record& record)
{
    if (record.m_other != 0) {
        // Success is judged by the default transition having changed, so the old pointer is taken
        // before the call.
        const CLQStateTransition* before = from->GetDefaultTransition();
        machine.AddTransition(from, to, nullptr, record.m_valueLow, record.m_valueHigh);
        return from->GetDefaultTransition() != before;
    }
    RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(record.m_negated != 0, uint8_t{0});
    if (!condition)
        return false;
    for (uint16_t i = 0; i < record.m_rangeCount; ++i)
        condition->AddRange(record.m_ranges[2 * i], record.m_ranges[2 * i + 1]);
    // A count below the record's means a range was not added; the transition is then left out
    // rather than inserted with a narrower condition.
    return condition->GetRangeCount() == record.m_rangeCount &&
           machine.InsertConditionTransition(from, condition.Get(), to, &record.m_actionData, nullptr,
                                             record.m_valueLow, record.m_valueHigh) != nullptr;
}

// The negated flag is not consulted: the writer marks the table form only when no conditional
// transition is negated.
void FillCells(CLQStateTable& table, int32_t row, int16_t next, const Record& record)
{
    if (record.m_other != 0) {
        table.FillRow(row, next, nullptr, record.m_valueLow, record.m_valueHigh);
        return;
    }
    for (uint16_t i = 0; i < record.m_rangeCount; ++i) {
        // A range 0x70-0xFF fills columns 112 to 127; one that starts at 0x80 or above fills none.
        const int high = std::min<int>(record.m_ranges[2 * i + 1], kTableColumns - 1);
        for (int column = record.m_ranges[2 * i]; column <= high; ++column)
            table.SetCell(row, column, next, &record.m_actionData, nullptr, record.m_valueLow,
                          record.m_valueHigh);
    }
}

} // namespace

void ReadLexMachine(CLexByteCursor& cursor, CLexStateMachine& machine)
{
    try {
        MachineStates states(machine);
        uint16_t number = 0;
        int16_t kind = 0;
        while (ReadStateHeader(cursor, number, kind) && kind != kEndStateKind) {
            CLexState* from = nullptr;
            if (kind == kStartStateKind) {
                // The machine already has its start state, so it is registered under the stream's
                // number before any record is read; transitions back to that number then reach it
                // instead of a new state.
                from = machine.GetLexStart();
                states.Name(number, from);
            } else if (number != 0) {
                from = states.Find(number);
                if (from == nullptr)
                    return;
            }
            Record record;
            while (true) {
                // Records are read even when from is null, because the cursor must pass them to
                // reach the next header.
                if (!ReadRecord(cursor, record))
                    return;
                if (record.m_target == kLexTableEndTarget)
                    break;
                // State 0 is the end state, which takes no transitions.
                if (from == nullptr)
                    continue;
                CLexState* to = states.Find(record.m_target);
                if (to == nullptr || !AddRecord(machine, from, to, record))
                    return;
            }
        }
    } catch (const std::bad_alloc&) {
        QXV_WARN("no memory: the machine is read in part");
    }
}

RefPtr<CLQStateTable> ReadLexTableRows(CLexByteCursor& cursor)
{
    uint16_t count = 0;
    // The count is the number of states plus one, so 1 means no states; 0x8000 and above turn
    // negative and are refused too.
    if (!cursor.ReadU16(count) || static_cast<int16_t>(count) <= 1)
        return {};
    // A state the writer writes takes at least the smallest record: rows beyond what the
    // bytes describe would stay empty.
    const size_t describable = cursor.GetRemaining() / kSmallestStateRecord + 1;
    // With 52 bytes left, 52 / 26 + 1 gives 3 rows, row 0 and two states, even if the count says
    // 1000. The result fits int16_t because count was checked to be at most 0x7FFF.
    const auto rows = static_cast<int16_t>(std::min<size_t>(count, describable));
    RefPtr<CLQStateTable> table = MakeRef<CLQStateTable>(rows, static_cast<int16_t>(kTableColumns));
    if (!table || table->GetRowCount() != rows)
        return {};
    uint16_t number = 0;
    int16_t kind = 0;
    while (ReadStateHeader(cursor, number, kind) && kind != kEndStateKind) {
        Record record;
        while (true) {
            if (!ReadRecord(cursor, record))
                return table; // the bytes ended inside the state
            if (record.m_target == kLexTableEndTarget)
                break;
            // With 3 rows, a record of state 3 or to target 3 is skipped, but its bytes are
            // already consumed, so reading stays aligned.
            if (number < static_cast<uint16_t>(rows) && record.m_target < static_cast<uint16_t>(rows))
                FillCells(*table, number, static_cast<int16_t>(record.m_target), record);
        }
    }
    return table;
}
