#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDResourceRead.h"
#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/packages/CLQResourceRead.h"
#include "resource/packages/CResourcePackageList.h"
#include "resource/support/PackageWriter.h"
#include "resource/support/StoredPng.h"

// A package of 10,000 image items in ten item-data entries against the same item bytes
// in one uncompressed framed stream: both read every item and decode it through the image
// registry, as the resource manager's loads do, so the difference is what the package
// costs (its index, one inflate per entry, the item objects).
namespace {

constexpr int kItems = 10000;
constexpr int kEntries = 10;

// Small PNGs of random pixels and random sizes, so that no reader meets a regular pattern.
const std::vector<std::string>& ItemBytes()
{
    static std::vector<std::string> items;
    if (items.empty()) {
        std::mt19937 random(73);
        for (int i = 0; i < kItems; ++i) {
            const uint32_t width = 4 + random() % 12;
            const uint32_t height = 4 + random() % 12;
            std::vector<uint8_t> rows(width * height * 3);
            for (uint8_t& byte : rows)
                byte = static_cast<uint8_t>(random());
            const std::vector<uint8_t> png = StoredPng(width, height, 2, rows);
            items.emplace_back(png.begin(), png.end());
        }
    }
    return items;
}

const std::string& PackageFile()
{
    static std::string file;
    if (file.empty()) {
        PackageWriter writer;
        writer.platforms = {"win32"};
        writer.languages = {"en"};
        PackageCategory images{"image", {}, kItems / kEntries};
        for (int i = 0; i < kItems; ++i)
            images.items.push_back(
                {"item" + std::to_string(i), {{"", "", "", ItemBytes()[static_cast<size_t>(i)]}}});
        writer.categories.push_back(images);
        file = writer.Build();
    }
    return file;
}

const std::string& FramedFile()
{
    static std::string file;
    if (file.empty()) {
        const std::string typeId = "Items_1_@bench";
        file = "QXVOBDSL" + Le32(static_cast<uint32_t>(typeId.size())) + Le32(0) + typeId;
        for (const std::string& item : ItemBytes())
            file += Le32(static_cast<uint32_t>(item.size())) + item;
    }
    return file;
}

CLQImageInstance& Registry()
{
    static CLQImageInstance* images = new CLQImageInstance();
    return *images;
}

// Decodes every item of an open package once, keeping each picture in its cell as the
// manager does; answers the pixels decoded.
int64_t LoadEveryItem(CResourcePackageList& list)
{
    int64_t pixels = 0;
    for (int i = 0; i < kItems; ++i) {
        CLQResourceRead* table = nullptr;
        BDResourceCell* cell = list.FindItem(0, 1, i, &table);
        if (cell == nullptr)
            continue;
        if (cell->data != nullptr) {
            const auto* bytes = static_cast<const uint8_t*>(cell->data);
            uint32_t count = 0;
            std::memcpy(&count, bytes, 4);
            cell->object = reinterpret_cast<uintptr_t>(Registry().LoadMemory(bytes + 4, count, nullptr));
            table->FreeItemData(cell);
        }
        auto* bitmap = reinterpret_cast<IGPBitmap*>(static_cast<uintptr_t>(cell->object));
        pixels += bitmap != nullptr ? int64_t{bitmap->GetWidth()} * bitmap->GetHeight() : 0;
    }
    return pixels;
}

void SetItemRate(benchmark::State& state)
{
    state.counters["items/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kItems, benchmark::Counter::kIsRate);
}

// First access: open the package and load every item (index, ten inflates, item objects,
// decoding).
void PackageFirstAccess(benchmark::State& state)
{
    const std::string& file = PackageFile();
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(file, "rb");
        CResourcePackageList list;
        list.Open(stream.Get(), "bench", "win32", "en");
        benchmark::DoNotOptimize(LoadEveryItem(list));
    }
    SetItemRate(state);
}
BENCHMARK(PackageFirstAccess)->Unit(benchmark::kMillisecond);

// Second access: every item again from a package already loaded (lookups of kept pictures).
void PackageSecondAccess(benchmark::State& state)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(PackageFile(), "rb");
    CResourcePackageList list;
    list.Open(stream.Get(), "bench", "win32", "en");
    LoadEveryItem(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadEveryItem(list));
    SetItemRate(state);
}
BENCHMARK(PackageSecondAccess)->Unit(benchmark::kMillisecond);

// The yardstick: the same item bytes read from one uncompressed framed stream and decoded
// the same way.
void FramedStreamAccess(benchmark::State& state)
{
    const std::string& file = FramedFile();
    std::vector<uint8_t> item;
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(file, "rb");
        uint8_t header[16];
        stream->Read(header, 1, sizeof header);
        uint32_t typeLength = 0;
        std::memcpy(&typeLength, header + 8, 4);
        stream->SeekRelative(typeLength);
        int64_t pixels = 0;
        for (int i = 0; i < kItems; ++i) {
            uint8_t count[4];
            stream->Read(count, 1, 4);
            uint32_t length = 0;
            std::memcpy(&length, count, 4);
            item.resize(length);
            stream->Read(item.data(), 1, length);
            RefPtr<IGPBitmap> bitmap =
                RefPtr<IGPBitmap>::Adopt(Registry().LoadMemory(item.data(), length, nullptr));
            pixels += bitmap ? int64_t{bitmap->GetWidth()} * bitmap->GetHeight() : 0;
        }
        benchmark::DoNotOptimize(pixels);
    }
    SetItemRate(state);
}
BENCHMARK(FramedStreamAccess)->Unit(benchmark::kMillisecond);

} // namespace
