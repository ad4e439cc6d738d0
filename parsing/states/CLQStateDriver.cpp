#include "parsing/states/CLQStateDriver.h"

#include <new>

#include "common/runtime/LQAssert.h"

// note [idle rows]
//
// Most bytes a scan steps only move the machine on: the scan engine's action does nothing
// for them but answer true. StepRuns steps runs of such bytes without selecting,
// firing or checking for each: a state's row holds, for each of the 256 bytes, the row of
// the state that byte leads to when the step is idle, else a stop. Rows are made on the
// first visit to a state and link to each other as runs find their targets. A byte whose
// step the action calls plain (it ends a token) holds where the step leads and its value
// instead, for the action's owner to do the step's work, after which the run goes on from
// the target's row. The selections rows were made from hold until a selection changes
// (the revision of EVSelection.h, which also moves when a state's default transition or
// its always-leaving answer changes) or the machine deletes states (its generation): a
// run first checks both and starts again from nothing when either moved. Idle steps
// change neither; the work of a plain step may, so the run checks both after each and
// stops when either moved.

namespace {

uint32_t HashState(const CLQState* state)
{
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(state));
    return static_cast<uint32_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32);
}

} // namespace

CLQStateDriver::CLQStateDriver(CLQStateMachine* machine, IEVTransAction* defaultAction)
    : m_machine(machine), m_defaultAction(defaultAction), m_current(machine->GetStartState()),
      m_generation(machine->GetGeneration())
{
    QXV_ASSERT(m_current != nullptr, "drivers are made by machines that have their states");
}

CLQStateDriver::~CLQStateDriver()
{
    ForgetIdleRows();
}

void CLQStateDriver::Release()
{
    delete this;
}

void CLQStateDriver::RestartAfterClear()
{
    m_stop = nullptr;
    m_current = m_machine->GetStartState();
    m_generation = m_machine->GetGeneration();
}

bool CLQStateDriver::Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out)
{
    return StepTransition(input, [&](const CLQStateTransition& transition) {
        return transition.Fire(a, b, c, d, &transition.GetActionData(), m_defaultAction.Get(), out);
    });
}

bool CLQStateDriver::Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out)
{
    m_stop = nullptr;
    CLQState* current = GetCurrentState();
    if (current == nullptr)
        return false;
    CLQStateTransition* transition = current->GetDefaultTransition();
    m_current = m_machine->GetStartState();
    if (transition == nullptr)
        return false;
    return transition->Fire(a, b, c, d, nullptr, m_defaultAction.Get(), out);
}

CLQStateDriver::IdleRow* CLQStateDriver::FindStartRow(const CLQState* state)
{
    if (m_idleGeneration != m_machine->GetGeneration() || m_idleRevision != GetSelectionRevision()) {
        ForgetIdleRows();
        m_idleGeneration = m_machine->GetGeneration();
        m_idleRevision = GetSelectionRevision();
        return nullptr;
    }
    if (m_idleLast != nullptr && m_idleLast->m_state == state)
        return m_idleLast;
    // Runs start on the start state after every token: its row is kept at hand.
    if (state != m_machine->GetStartState())
        return FindIdleRow(state);
    if (m_idleStart == nullptr)
        m_idleStart = FindIdleRow(state);
    return m_idleStart;
}

bool CLQStateDriver::MapPlainSteps(IdleRow& row, const CLQStateTransition* const* plain, int count)
{
    row.m_plain.reset(new (std::nothrow) PlainTarget[static_cast<size_t>(count)]);
    if (!row.m_plain)
        return false;
    PlainTarget* made = row.m_plain.get();
    for (int byte = 0; byte < 256; ++byte) {
        if (plain[byte] == nullptr)
            continue;
        *made = PlainTarget{StepTarget(*plain[byte]), plain[byte]->GetValueLow(), nullptr};
        row.m_next[byte] = reinterpret_cast<uintptr_t>(made++) | kPlainTag;
    }
    return true;
}

CLQStateDriver::IdleRow* CLQStateDriver::FindIdleRow(const CLQState* state) const
{
    if (m_idleCapacity == 0)
        return nullptr;
    const uint32_t mask = m_idleCapacity - 1;
    for (uint32_t slot = HashState(state) & mask;; slot = (slot + 1) & mask) {
        IdleRow* row = m_idleRows[slot];
        if (row == nullptr || row->m_state == state)
            return row;
    }
}

bool CLQStateDriver::KeepIdleRow(IdleRow* row)
{
    if ((m_idleCount + 1) * 2 > m_idleCapacity) {
        const uint32_t capacity = m_idleCapacity == 0 ? 32 : m_idleCapacity * 2;
        std::unique_ptr<IdleRow*[]> rows(new (std::nothrow) IdleRow*[capacity]());
        if (!rows) {
            delete row;
            return false;
        }
        for (uint32_t slot = 0; slot < m_idleCapacity; ++slot) {
            if (IdleRow* kept = m_idleRows[slot]) {
                uint32_t to = HashState(kept->m_state) & (capacity - 1);
                while (rows[to] != nullptr)
                    to = (to + 1) & (capacity - 1);
                rows[to] = kept;
            }
        }
        m_idleRows = std::move(rows);
        m_idleCapacity = capacity;
    }
    uint32_t slot = HashState(row->m_state) & (m_idleCapacity - 1);
    while (m_idleRows[slot] != nullptr)
        slot = (slot + 1) & (m_idleCapacity - 1);
    m_idleRows[slot] = row;
    ++m_idleCount;
    return true;
}

void CLQStateDriver::ForgetIdleRows()
{
    for (uint32_t slot = 0; slot < m_idleCapacity; ++slot)
        delete m_idleRows[slot];
    m_idleRows.reset();
    m_idleCapacity = 0;
    m_idleCount = 0;
    m_idleLast = nullptr;
    m_idleStart = nullptr;
    m_stop = nullptr;
}
