// Clipboard and drop media from other programs: the custom block (its payload read by a
// cluster of tree serializers), the file-drop list and the texts. The first byte picks the
// reader, the rest is the medium. Nothing may be read past the medium, an accepted block
// must fit in it, and no name of a file drop may exceed the longest name taken.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/object/MakeRef.h"
#include "platform_win32/transfer/QXVTransferBlocks.h"
#include "resource/serial/CLQSerialCluster.h"
#include "support/FuzzCheck.h"
#include "support/FuzzSerializers.h"

namespace {

void FuzzCustomBlock(const uint8_t* data, size_t size)
{
    QXVCustomBlock block;
    if (!ReadCustomBlock(data, size, block))
        return;
    FuzzCheck(8 + block.name.size() + block.payloadSize <= size, "transfer_blocks",
              "a block larger than its bytes");
    FuzzCheck(block.payload + block.payloadSize <= data + size, "transfer_blocks",
              "a payload past the bytes");
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    cluster->Add(FuzzTreeSerializer::Make("A").Get());
    RefPtr<IQXVObject> object = ReadCustomObject(block, cluster.Get());
}

void FuzzFileDrop(const uint8_t* data, size_t size)
{
    QXVFileDropNames names;
    if (!ReadFileDrop(data, size, names))
        return;
    for (const std::string& name : names.names) {
        FuzzCheck(!name.empty(), "transfer_blocks", "an empty file name");
        FuzzCheck(name.size() <= kFileDropLongestName * 3, "transfer_blocks",
                  "a file name longer than taken");
    }
}

void FuzzTexts(const uint8_t* data, size_t size)
{
    FuzzCheck(ReadNarrowText(data, size).size() <= size, "transfer_blocks", "a text longer than its medium");
    FuzzCheck(ReadWideText(data, size).size() <= size / 2 * 3, "transfer_blocks",
              "a wide text longer than its medium");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    switch (data[0] % 3) {
    case 0:
        FuzzCustomBlock(data + 1, size - 1);
        break;
    case 1:
        FuzzFileDrop(data + 1, size - 1);
        break;
    default:
        FuzzTexts(data + 1, size - 1);
        break;
    }
    return 0;
}
