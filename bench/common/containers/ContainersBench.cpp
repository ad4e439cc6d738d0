#include "common/containers/CLQBinaryArrayT.h"
#include "common/containers/CVarArray.h"
#include "common/object/CLQRefCount.h"
#include "common/object/IQXVObjectT.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCount = 100000;

// Distinct keys in random order, the same for every run.
const std::vector<int32_t>& RandomKeys()
{
    static const std::vector<int32_t> keys = [] {
        std::vector<int32_t> k(kCount);
        for (int i = 0; i < kCount; ++i)
            k[i] = i * 7;
        std::shuffle(k.begin(), k.end(), std::mt19937(42));
        return k;
    }();
    return keys;
}

void BinaryArrayInsertSorted(benchmark::State& state)
{
    for (auto _ : state) {
        CLQBinaryArray32 array(CompareInt32);
        for (int32_t key : RandomKeys())
            benchmark::DoNotOptimize(array.InsertSorted(&key));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BinaryArrayInsertSorted)->Unit(benchmark::kMillisecond);

void VectorInsertAtLowerBound(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<int32_t> vector;
        for (int32_t key : RandomKeys()) {
            auto at = std::lower_bound(vector.begin(), vector.end(), key);
            if (at == vector.end() || *at != key)
                vector.insert(at, key);
        }
        benchmark::DoNotOptimize(vector.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(VectorInsertAtLowerBound)->Unit(benchmark::kMillisecond);

void BinaryArrayFindSorted(benchmark::State& state)
{
    CLQBinaryArray32 array(CompareInt32);
    for (int32_t key : RandomKeys())
        (void)array.InsertSorted(&key);
    for (auto _ : state) {
        for (int32_t key : RandomKeys()) {
            int32_t index = 0;
            benchmark::DoNotOptimize(array.FindSorted(&key, &index));
            benchmark::DoNotOptimize(index);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BinaryArrayFindSorted)->Unit(benchmark::kMillisecond);

void VectorLowerBound(benchmark::State& state)
{
    std::vector<int32_t> vector(RandomKeys());
    std::sort(vector.begin(), vector.end());
    for (auto _ : state) {
        for (int32_t key : RandomKeys()) {
            auto at = std::lower_bound(vector.begin(), vector.end(), key);
            benchmark::DoNotOptimize(at != vector.end() && *at == key);
            benchmark::DoNotOptimize(at);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(VectorLowerBound)->Unit(benchmark::kMillisecond);

// std::lower_bound calling the same compare function through a pointer, as FindSorted must.
void VectorLowerBoundWithCallback(benchmark::State& state)
{
    std::vector<int32_t> vector(RandomKeys());
    std::sort(vector.begin(), vector.end());
    CLQBinaryArray32::Compare compare = CompareInt32;
    benchmark::DoNotOptimize(compare);
    auto before = [compare](const int32_t& element, const int32_t& key) {
        return compare(&key, &element) > 0;
    };
    for (auto _ : state) {
        for (int32_t key : RandomKeys()) {
            auto at = std::lower_bound(vector.begin(), vector.end(), key, before);
            benchmark::DoNotOptimize(at != vector.end() && compare(&key, &*at) == 0);
            benchmark::DoNotOptimize(at);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(VectorLowerBoundWithCallback)->Unit(benchmark::kMillisecond);

// The C library hands the top of its heap back to the system when more than a threshold
// lies free, and fresh pages from the system cost more here than the appends measured;
// whether a side pays for them on every pass depends on how its pattern of growth lands on
// the heap. Freeing one block larger than either side builds raises the library's
// thresholds above both, so both sides fill their arrays from the same settled heap.
void SettleHeap()
{
    void* block = std::malloc(size_t{8} << 20);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// A caller looks at every answer, as push_back callers would catch its exception.
void VarArrayAppend(benchmark::State& state)
{
    SettleHeap();
    for (auto _ : state) {
        CVarArray array(CVarArray::Width::Int);
        bool failed = false;
        for (int32_t i = 0; i < kCount; ++i)
            failed |= VarArrayAdd(&array, i) < 0;
        benchmark::DoNotOptimize(failed);
        benchmark::DoNotOptimize(static_cast<void*>(array.m_buffer));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(VarArrayAppend)->Unit(benchmark::kMicrosecond);

void VectorPushBack(benchmark::State& state)
{
    SettleHeap();
    for (auto _ : state) {
        std::vector<int32_t> vector;
        for (int32_t i = 0; i < kCount; ++i)
            vector.push_back(i);
        benchmark::DoNotOptimize(vector.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(VectorPushBack)->Unit(benchmark::kMicrosecond);

void RefCountWordPair(benchmark::State& state)
{
    CLQRefCount count(1);
    for (auto _ : state) {
        count.AddRef();
        benchmark::DoNotOptimize(count.Release());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RefCountWordPair);

struct Payload
{
    int value = 0;
};

void ObjectRefPair(benchmark::State& state)
{
    // Through the interface, as containers count what they store.
    auto* object = new IQXVObjectT<Payload>();
    IQXVObjectRef* counted = object;
    counted->AddRef();
    benchmark::DoNotOptimize(counted);
    for (auto _ : state) {
        counted->AddRef();
        benchmark::DoNotOptimize(counted->Release());
    }
    counted->Release();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ObjectRefPair);

void SharedPtrCopy(benchmark::State& state)
{
    auto shared = std::make_shared<Payload>();
    for (auto _ : state) {
        std::shared_ptr<Payload> copy = shared;
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SharedPtrCopy);

} // namespace
