// Tar listings of hostile bytes: through CreateTarReader and the probe over a memory
// stream; nothing is extracted. Every listed entry must lie inside the archive.
#include <cstddef>
#include <cstdint>

#include "common/object/RefPtr.h"
#include "resource/compression/archives/CUnarchiveTar.h"
#include "resource/streams/CLQByteStream.h"
#include "support/FuzzCheck.h"

namespace {

// The entry passed in is not itself checked, only its descendants, so a root with an empty name
// passes.
void CheckTarEntries(const CArchiveEntry& entry, int64_t size)
{
    for (const std::unique_ptr<CArchiveEntry>& child : entry.GetChildren()) {
        FuzzCheck(!child->name.empty() && child->name != ".." && child->name.find('/') == std::string::npos,
                  "tar_archive", "an entry name that leaves its folder");
        // Data may end exactly at the archive's end: with size 1024, offset 512 and length 512
        // pass, length 513 fails.
        FuzzCheck(child->dataOffset >= 0 && child->dataSize >= 0 &&
                      child->dataOffset + child->dataSize <= size,
                  "tar_archive", "entry data outside the archive");
        CheckTarEntries(*child, size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The 64 MiB cap also keeps the int32_t(size) cast below from overflowing.
    if (size > (64u << 20))
        return 0;
    RefPtr<CLQByteStream> stream =
        RefPtr<CLQByteStream>::Adopt(new CLQByteStream(data, int64_t(size), nullptr));
    if (CUnarchiveTar* reader = CreateTarReader(data, int32_t(size))) {
        reader->Open(stream.Get(), 0);
        CheckTarEntries(*reader->GetRoot(), int64_t(size));
        // Released only after the walk, which uses entries reached through the reader's root.
        reader->Release();
    }
    CUnarchiveTar* prober = new CUnarchiveTar(0);
    IPAParser* fresh = nullptr;
    if (prober->Probe(stream.Get(), &fresh) && fresh != nullptr) {
        // An unchecked downcast: it relies on a CUnarchiveTar prober handing out another
        // CUnarchiveTar.
        auto* reader = static_cast<CUnarchiveTar*>(fresh);
        reader->Open(stream.Get(), 0);
        CheckTarEntries(*reader->GetRoot(), int64_t(size));
    }
    // Outside the branch above, so a parser handed out by a Probe that returned false is released
    // too.
    if (fresh != nullptr)
        fresh->Release();
    prober->Release();
    return 0;
}
