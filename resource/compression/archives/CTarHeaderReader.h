#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a tar entry is, from its type flag.
enum class TarEntryType : uint8_t
{
    File,         // '0', '7' and the old 0 byte
    Folder,       // '5'
    HardLink,     // '1': the same file as an earlier entry, named by the link name
    SymbolicLink, // '2'
    Special,      // devices, pipes and volume labels: nothing a file tree holds
    Unsupported,  // sparse files, continuation volumes and unknown flags: not read
};

// One 512-byte tar header as the readers use it, with the long names and extended headers
// before it applied.
struct TarHeaderFields
{
    std::string name; // empty: a filler block
    std::string linkName;
    int64_t size = 0; // the data that follows the header, padded to whole records
    int64_t mtime = 0;
    bool folder = false;
    TarEntryType type = TarEntryType::File;
};

// What one record of a header position holds.
enum class TarRecord : uint8_t
{
    Filler,  // an empty name: nothing to list
    Entry,   // an entry to list; its data follows
    Meta,    // a long name or extended header: its fields.size bytes of data go to ApplyMeta
    Corrupt, // a wrong checksum or an unreadable size: the archive cannot be read further
};

// Reads the headers of one archive in order. GNU long names ('L', 'K') and POSIX extended
// headers ('x' path, linkpath and size; 'g' read and ignored) are held until the entry they
// describe; the POSIX ustar prefix is joined to the name.
class CTarHeaderReader
{
public:
    static constexpr int32_t kRecordSize = 512;
    // Larger long names or extended headers are taken as corrupt rather than held in memory.
    static constexpr int64_t kMaxMetaSize = int64_t(1) << 20;

    [[nodiscard]] TarRecord Read(const uint8_t* record, TarHeaderFields& fields);
    // The data of the last Meta record (its size as Read gave it); false when malformed.
    [[nodiscard]] bool ApplyMeta(const uint8_t* data, size_t size);

    // Whether the checksum is the signed or the unsigned sum, and the magic that of a
    // GNU, POSIX or pre-POSIX (all zero) header.
    static bool IsValidHeader(const uint8_t* record);
    static bool HasValidChecksum(const uint8_t* record);
    // The fields of the record alone, nothing held applied.
    static void ReadFields(const uint8_t* record, TarHeaderFields& fields);

private:
    bool ApplyExtended(const char* text, size_t size);
    void ApplyHeld(TarHeaderFields& fields);

    uint8_t m_metaType = 0; // the type flag of the last Meta record
    std::string m_longName;
    std::string m_longLink;
    std::string m_path;
    std::string m_linkPath;
    int64_t m_size = -1; // from an extended header; -1 when none
    bool m_hasLongName = false;
    bool m_hasLongLink = false;
    bool m_hasPath = false;
    bool m_hasLinkPath = false;
};
