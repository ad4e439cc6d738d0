#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/object/RefPtr.h"
#include "common/patterns/CPATCommandHistory.h"
#include "common/patterns/IPATCommandImpl.h"

// The undo history beside a yardstick of the same calls: 1,000,000 rounds of add, undo and
// redo of a trivial command at depth 8, against a std::vector<std::unique_ptr> undo stack
// of depth 8 that drops its oldest entry and its redo side the same way. Each add of the
// history allocates a node and a counted command by design.

namespace {

constexpr int kHistoryBenchRounds = 1000000;

class CountingCommand final : public IPATCommandImpl
{
public:
    explicit CountingCommand(int64_t& counter) : m_counter(counter) {}
    void Do() override { ++m_counter; }
    void Undo() override { --m_counter; }

private:
    ~CountingCommand() override = default;
    int64_t& m_counter;
};

void BM_CommandHistoryAddUndoRedo(benchmark::State& state)
{
    int64_t counter = 0;
    for (auto _ : state) {
        auto history = RefPtr<CPATCommandHistory>::Adopt(new CPATCommandHistory);
        for (int i = 0; i < kHistoryBenchRounds; ++i) {
            history->Add(new CountingCommand(counter), PATExecute::Yes, PATRefused::Release);
            history->Undo();
            history->Redo();
        }
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * kHistoryBenchRounds);
}
BENCHMARK(BM_CommandHistoryAddUndoRedo)->Unit(benchmark::kMillisecond);

struct PlainCommand
{
    explicit PlainCommand(int64_t& counter) : counter(counter) {}
    virtual ~PlainCommand() = default;
    virtual void Do() { ++counter; }
    virtual void Undo() { --counter; }
    int64_t& counter;
};

// A depth-8 undo stack: the commands up to `current` can be undone, the rest redone.
class PlainUndoStack
{
public:
    void Add(std::unique_ptr<PlainCommand> command)
    {
        m_commands.resize(m_current);
        m_commands.push_back(std::move(command));
        if (m_commands.size() > kDepth)
            m_commands.erase(m_commands.begin());
        m_current = m_commands.size();
        m_commands.back()->Do();
    }
    bool Undo()
    {
        if (m_current == 0)
            return false;
        m_commands[--m_current]->Undo();
        return true;
    }
    bool Redo()
    {
        if (m_current == m_commands.size())
            return false;
        m_commands[m_current++]->Do();
        return true;
    }

private:
    static constexpr size_t kDepth = 8;
    std::vector<std::unique_ptr<PlainCommand>> m_commands;
    size_t m_current = 0;
};

void BM_CommandHistoryYardstick(benchmark::State& state)
{
    int64_t counter = 0;
    for (auto _ : state) {
        PlainUndoStack stack;
        for (int i = 0; i < kHistoryBenchRounds; ++i) {
            stack.Add(std::make_unique<PlainCommand>(counter));
            stack.Undo();
            stack.Redo();
        }
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * kHistoryBenchRounds);
}
BENCHMARK(BM_CommandHistoryYardstick)->Unit(benchmark::kMillisecond);

} // namespace
