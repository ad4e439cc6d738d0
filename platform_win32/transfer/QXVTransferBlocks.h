#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BD/ForwardBD.h"
#include "common/object/RefPtr.h"

class IQXVObject;

// The byte layouts of the transfer formats the platform writes and reads: the custom block
// of the registered private format and the file list of a file drop. Blocks that come from
// other programs are hostile: every reader checks each length against the bytes it was
// given (the size of the global-memory medium) and never reads past them.

// Custom block, integers little-endian and unaligned:
//   offset 0      4 bytes  name length N in bytes (no terminator)
//   offset 4      N bytes  the custom format name, UTF-8
//   offset 4+N    4 bytes  payload length P
//   offset 8+N    P bytes  the object framed by the serial cluster (IBDSerialCluster::Write,
//                          empty sub-name)
struct QXVCustomBlock
{
    std::string name;
    const uint8_t* payload = nullptr; // inside the bytes read; valid while they are
    uint32_t payloadSize = 0;
};

// The block of the object under the name; empty when the cluster cannot write the object
// or memory runs out.
[[nodiscard]] std::vector<uint8_t> WriteCustomBlock(const char* name, IQXVObject* object,
                                                    IBDSerialCluster* cluster);
// False when the block is shorter than its lengths say (4 + N + 4 + P bytes must fit).
[[nodiscard]] bool ReadCustomBlock(const uint8_t* bytes, size_t size, QXVCustomBlock& block);
// The object of a block's payload read by the cluster, one reference for the caller; null
// for an empty payload or one the cluster cannot read.
[[nodiscard]] RefPtr<IQXVObject> ReadCustomObject(const QXVCustomBlock& block, IBDSerialCluster* cluster);

// File drop: the 20-byte header (offset of the names, a point, a "non-client" flag and a
// "wide names" flag, each 32-bit) followed at that offset by every name with its
// terminator and one more terminator.
constexpr uint32_t kFileDropHeaderSize = 20;
// The longest name a reader takes, in characters; longer names are left out, since a name
// cut short would name another file.
constexpr size_t kFileDropLongestName = 2079;

// The block of the paths (UTF-8) with wide names; empty when memory runs out.
[[nodiscard]] std::vector<uint8_t> WriteFileDrop(const std::vector<std::string>& paths);
// The names of a file drop as UTF-8 (wide names) or as the multibyte bytes (narrow names,
// which the caller converts from its code page): a name runs to its terminator or to the
// end of the bytes; empty names end the list. False for a header that does not fit or
// whose offset lies outside the bytes.
struct QXVFileDropNames
{
    bool wide = true;
    std::vector<std::string> names;
};
[[nodiscard]] bool ReadFileDrop(const uint8_t* bytes, size_t size, QXVFileDropNames& names);

// The UTF-16 text of a medium as UTF-8: up to its terminator or the end of the bytes (an
// odd last byte is left out). Empty for no bytes.
[[nodiscard]] std::string ReadWideText(const uint8_t* bytes, size_t size);
// The multibyte text of a medium, up to its terminator or the end of the bytes.
[[nodiscard]] std::string ReadNarrowText(const uint8_t* bytes, size_t size);
