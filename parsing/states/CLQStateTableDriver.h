#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "EV/IEVStateDriver.h"
#include "EV/IEVTransAction.h"
#include "common/object/RefPtr.h"
#include "parsing/states/CLQStateTable.h"
#include "parsing/states/EVStepKind.h"

// Walks a state table from row 1. Unlike the linked driver, the driver's default action
// wins over the cell's own action object. A cell whose next row is 0 continues in row 1.
//
// The scan engine, which makes its driver with itself as the default action, steps it
// through the templates below instead of the interface: they select and move exactly as
// Step does, with the action's type known at compile time.
class CLQStateTableDriver final : public IEVStateDriver
{
public:
    // Holds a reference to the table and to defaultAction (may be null).
    CLQStateTableDriver(CLQStateTable* table, IEVTransAction* defaultAction);

    bool Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) override;
    // Step on column 0; on success the driver is back on row 1.
    bool Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) override;
    void Release() override;

    // Step, for the caller that is this driver's default action, of the concrete type
    // Action: its OnTransition is called without the virtual call.
    template <typename Action>
    bool StepDefault(Action& defaultAction, int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                     intptr_t* out)
    {
        return StepCell(input, [&](const CLQStateTable::Cell&, const EVActionData& actionData,
                                   uint64_t value) {
            return defaultAction.Action::OnTransition(a, b, c, d, &actionData, static_cast<uint32_t>(value),
                                                      static_cast<uint32_t>(value >> 32), out);
        });
    }

    // Steps the inputs bytes[start] .. bytes[count - 1], each read as -128..127, in turn
    // while each selects a cell that classify(actionData, valueLow, valueHigh) calls
    // EVStepKind::Idle, and answers the index of the first input that selects no such cell
    // (count when all were stepped), leaving it unstepped. For the default action only,
    // whose OnTransition does nothing but answer true with *out = 0 on exactly those cells:
    // the action is not called. classify answers the same for a cell on every call: the
    // driver keeps its answers, row by row, until the table changes (see note [idle map] in
    // the .cpp).
    //
    // A cell that classify calls EVStepKind::Plain does not stop the run: plain(i,
    // valueLow) does the action's work for input i, with the driver still on the row, and
    // answers the index to go on from (the driver moves on as Step does) or one of the
    // kEVRun answers of EVStepKind.h. The run also stops, with the driver moved on, after a
    // plain step that changed the table; it answers then the index plain answered. A
    // declined step is found by FindPlainStep.
    template <typename Classify, typename Plain>
    int64_t StepRuns(const uint8_t* bytes, int64_t start, int64_t count, Classify classify, Plain plain)
    {
        m_stop = kNoStop;
        if ((!m_idleAllocated || m_idleGeneration != m_table->GetGeneration()) && !ForgetIdleRows())
            return start;
        if (m_row < 0 || m_row >= m_table->GetRowCount())
            return start;
        if (m_idleMapped[m_row] == 0)
            MapIdleRow(m_row, classify);
        // Indexed by the input's byte: inputs outside the table's columns find stops there,
        // so the loop has no bounds to check.
        uint32_t offset = static_cast<uint32_t>(m_row) << kIdleShift;
        const uint8_t* at = bytes + start;
        const uint8_t* const end = bytes + std::max(start, count);
        for (;;) {
            // Read again after each plain step rather than kept through its calls, which
            // leaves the loop its registers.
            const int32_t* const idleNext = m_idleNext.get();
            // The index of the entry that stops the run is worked out again after the loop,
            // which keeps the loop short.
            while (at < end) {
                const int32_t next = idleNext[offset + *at];
                if (next < 0) [[unlikely]] {
                    if (next == kIdleStop)
                        break;
                    offset = static_cast<uint32_t>(MapIdleTarget(offset + *at, classify));
                } else {
                    offset = static_cast<uint32_t>(next);
                }
                ++at;
            }
            const int64_t i = at - bytes;
            m_row = static_cast<int16_t>(offset >> kIdleShift);
            if (at >= end)
                return i;
            const uint32_t index = offset + *at;
            m_stop = index;
            const uint64_t step = m_plainSteps[index];
            if (step == 0)
                return i;
            const int64_t resume = plain(i, static_cast<uint32_t>(step));
            if (resume == kEVRunDeclined || resume == kEVRunFailed)
                return i;
            TakePlainStep(PlainStep{static_cast<uint32_t>(step), static_cast<int16_t>(step >> 32)});
            if (resume < 0)
                return i;
            // The action's owner may have changed the table: the next run starts afresh.
            if (m_idleGeneration != m_table->GetGeneration()) [[unlikely]]
                return resume;
            if (m_idleMapped[m_row] == 0)
                MapIdleRow(m_row, classify);
            offset = static_cast<uint32_t>(m_row) << kIdleShift;
            at = bytes + resume;
        }
    }

    // A step that the default action's classify called EVStepKind::Plain, as StepRuns
    // found it: m_valueLow is 0 for none (a plain step's value is never 0).
    struct PlainStep
    {
        uint32_t m_valueLow;
        int16_t m_next; // the row to move on to
    };
    // The plain step for the input (-128..127) on which the last StepRuns stopped, when
    // the driver has not stepped since; else none.
    PlainStep FindPlainStep(int32_t input) const
    {
        const uint32_t index = (static_cast<uint32_t>(m_row) << kIdleShift) + static_cast<uint8_t>(input);
        if (index != m_stop)
            return PlainStep{0, 0};
        const uint64_t step = m_plainSteps[index];
        return PlainStep{static_cast<uint32_t>(step), static_cast<int16_t>(step >> 32)};
    }
    // Moves on as Step does after the default action answered true for the plain step.
    void TakePlainStep(const PlainStep& step)
    {
        m_stop = kNoStop;
        m_row = step.m_next;
    }

    int16_t GetCurrentRow() const { return m_row; }

private:
    ~CLQStateTableDriver() override = default;

    // Selects the current row's cell for the input, has fire(cell, actionData, value) call
    // the action, and moves on when it answers true.
    template <typename Fire> bool StepCell(int32_t input, Fire fire)
    {
        m_stop = kNoStop;
        const CLQStateTable::Cell* cell = m_table->FindCell(m_row, input);
        if (cell == nullptr || cell->m_next < 0)
            return false;
        // The action may change the table: the call gets copies of what it reads from the cell.
        const int16_t next = cell->m_next;
        const EVActionData actionData = cell->m_actionData;
        const uint64_t value = cell->m_value;
        if (!fire(*cell, actionData, value))
            return false;
        m_row = next == 0 ? 1 : next;
        return true;
    }

    // Idle map entries (note [idle map]): the next row's offset, or one of these.
    static constexpr int32_t kIdleStop = -1;
    static constexpr int32_t kIdleShift = 8; // a row's entries: one for each input byte
    static constexpr uint32_t kNoStop = UINT32_MAX;
    static int32_t IdleUnmapped(int32_t row) { return -2 - row; }

    // Fills the row's idle map entries and plain steps.
    template <typename Classify> [[gnu::noinline]] void MapIdleRow(int32_t row, Classify& classify)
    {
        const int32_t columns = m_table->GetColumnCount();
        const int32_t rows = m_table->GetRowCount();
        const size_t start = static_cast<size_t>(row) << kIdleShift;
        const CLQStateTable::Cell* cells = m_table->FindRow(row);
        for (int32_t byte = 0; byte < (1 << kIdleShift); ++byte) {
            const int32_t column = static_cast<int8_t>(byte);
            const CLQStateTable::Cell* cell =
                cells != nullptr && column >= 0 && column < columns ? &cells[column] : nullptr;
            const int32_t next = cell == nullptr || cell->m_next < 0 ? -1
                                 : cell->m_next == 0                 ? 1
                                                                     : cell->m_next;
            // A step out of the table is left to Step, as is every step after it.
            const EVStepKind kind = next >= 0 && next < rows
                                        ? classify(cell->m_actionData, static_cast<uint32_t>(cell->m_value),
                                                   static_cast<uint32_t>(cell->m_value >> 32))
                                        : EVStepKind::Other;
            m_idleNext[start + byte] = kind == EVStepKind::Idle ? IdleUnmapped(next) : kIdleStop;
            m_plainSteps[start + byte] = kind == EVStepKind::Plain ? (static_cast<uint64_t>(next) << 32) |
                                                                         static_cast<uint32_t>(cell->m_value)
                                                                   : 0;
        }
        m_idleMapped[row] = 1;
    }
    // The entry at index leads to a row not known to be mapped: maps it, and answers (and
    // stores) the row's offset.
    template <typename Classify> [[gnu::noinline]] int32_t MapIdleTarget(uint32_t index, Classify& classify)
    {
        const int32_t row = -2 - m_idleNext[index];
        if (m_idleMapped[row] == 0)
            MapIdleRow(row, classify);
        m_idleNext[index] = row << kIdleShift;
        return m_idleNext[index];
    }
    // Starts the idle map afresh for the table as it is now; false when memory runs out.
    bool ForgetIdleRows();

    RefPtr<CLQStateTable> m_table;
    RefPtr<IEVTransAction> m_defaultAction; // may be null
    int16_t m_row = 1;
    // StepRuns' answers, for the table's generation m_idleGeneration: the entries of a
    // row start at its index shifted by kIdleShift.
    std::unique_ptr<int32_t[]> m_idleNext;
    // Beside each entry: a plain step's next row (bits 32-47) and value low, or 0.
    std::unique_ptr<uint64_t[]> m_plainSteps;
    std::unique_ptr<uint8_t[]> m_idleMapped; // by row: non-zero once the row's entries are in
    uint32_t m_stop = kNoStop;               // the index StepRuns stopped on, until the driver steps
    uint32_t m_idleGeneration = 0;
    bool m_idleAllocated = false;
    bool m_idleRefused = false; // the map could not be allocated
};
