// A resource package over hostile bytes: the list opens it from a memory stream, then every
// lookup the resource manager makes runs on its first item names and on the item indexes
// 0-3 of every category, and the items are decoded as the manager's by-index loads decode
// them (bitmaps through the image registry; every other cell's bytes are read whole).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "BD/IBDResourceRead.h"
#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/packages/CLQResourceRead.h"
#include "resource/packages/CResourcePackageList.h"

namespace {

// Reads every byte the cell claims, so that a cell shorter than its count shows.
uint32_t TouchCell(int category, BDResourceCell* cell)
{
    if (cell == nullptr || cell->data == nullptr)
        return 0;
    const auto* data = static_cast<const uint8_t*>(cell->data);
    if (category == 0)
        return static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(data)));
    uint32_t count = 0;
    std::memcpy(&count, data, 4);
    uint32_t sum = 0;
    for (uint32_t i = 0; i < count; ++i)
        sum += data[4 + i];
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CLQImageInstance* images = new CLQImageInstance();
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data), size), "rb");
    CResourcePackageList list;
    const int package = list.Open(stream.Get(), "fuzz", "win32", "zh");
    CLQResourceRead* table = nullptr;
    (void)list.FindItem(package, 0, 0, &table);
    for (int category = 0; category < CLQResourceRead::kCategoryCount; ++category) {
        for (int position = 0; table != nullptr && position < 4; ++position)
            (void)list.FindItemIndex(package, category, table->GetItemName(category, position));
        for (int index = 0; index < 4; ++index) {
            BDResourceCell* cell = list.FindItem(package, category, index, &table);
            (void)TouchCell(category, cell);
            if (category == 1 && cell != nullptr && cell->data != nullptr) {
                const auto* bytes = static_cast<const uint8_t*>(cell->data);
                uint32_t count = 0;
                std::memcpy(&count, bytes, 4);
                RefPtr<IGPBitmap> bitmap =
                    RefPtr<IGPBitmap>::Adopt(images->LoadMemory(bytes + 4, count, nullptr));
                if (table != nullptr)
                    table->FreeItemData(cell);
            }
        }
    }
    return 0;
}
