#include "parsing/states/CLQStateTableDriver.h"

#include <cstring>
#include <new>

// note [idle map]
//
// StepRuns walks a map of the table instead of its cells: one 32-bit entry per cell
// and input byte, small enough for the first-level cache where the cells are not (a text
// touches little of the entries of bytes that no column takes). An entry holds the
// offset of the row that the cell's idle transition leads to (the row index shifted by
// kIdleShift), kIdleStop where the cell is not idle (or holds no transition), or
// IdleUnmapped(row) where the target row's entries were not yet made when this one was:
// the first step through it makes them and stores the offset. Beside the map, each cell
// that the action calls plain keeps its next row and value, so that a run that reaches
// it hands the step to the action's owner without a look at the cell, and goes on from
// the next row. Rows are mapped on first use, so a robot that reads little maps little.
// Any change to the table drops the map.

CLQStateTableDriver::CLQStateTableDriver(CLQStateTable* table, IEVTransAction* defaultAction)
    : m_table(table), m_defaultAction(defaultAction)
{
}

void CLQStateTableDriver::Release()
{
    delete this;
}

bool CLQStateTableDriver::Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                               intptr_t* out)
{
    return StepCell(input, [&](const CLQStateTable::Cell& cell, const EVActionData& actionData,
                               uint64_t value) {
        IEVTransAction* action = m_defaultAction ? m_defaultAction.Get() : cell.m_action.Get();
        // A cell's own action could be released by what it does (ClearActions): hold it for
        // the call. The driver holds its default action.
        const RefPtr<IEVTransAction> protector = m_defaultAction ? RefPtr<IEVTransAction>() : cell.m_action;
        return action != nullptr &&
               action->OnTransition(a, b, c, d, &actionData, static_cast<uint32_t>(value),
                                    static_cast<uint32_t>(value >> 32), out);
    });
}

bool CLQStateTableDriver::Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out)
{
    if (!Step(0, a, b, c, d, out))
        return false;
    m_row = 1;
    return true;
}

bool CLQStateTableDriver::ForgetIdleRows()
{
    // The table's size never changes: the map is allocated once, each row's entries at a
    // power-of-two stride so that a row and its offset convert by a shift.
    const size_t rows = static_cast<size_t>(m_table->GetRowCount());
    m_stop = kNoStop;
    if (m_idleRefused)
        return false;
    if (!m_idleAllocated) {
        m_idleNext.reset(new (std::nothrow) int32_t[rows << kIdleShift]);
        m_plainSteps.reset(new (std::nothrow) uint64_t[rows << kIdleShift]);
        m_idleMapped.reset(new (std::nothrow) uint8_t[rows]);
        if (!m_idleNext || !m_plainSteps || !m_idleMapped) {
            // Every step then takes the ordinary way; the allocation is not tried again.
            m_idleNext.reset();
            m_plainSteps.reset();
            m_idleMapped.reset();
            m_idleRefused = true;
            return false;
        }
        m_idleAllocated = true;
    }
    std::memset(m_idleMapped.get(), 0, rows);
    m_idleGeneration = m_table->GetGeneration();
    return true;
}
