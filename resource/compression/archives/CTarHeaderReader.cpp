#include "resource/compression/archives/CTarHeaderReader.h"

#include <cctype>
#include <cstring>

// note [tar header layouts]
// Every layout shares the first 257 bytes: name (100 bytes at 0), size (12 at 124), mtime
// (12 at 136), checksum (8 at 148), type flag (156) and link name (100 at 157). The magic at
// 257 tells the rest:
// - "ustar  \0" (GNU): bytes from 345 hold GNU times and sparse maps; names longer than 100
//   bytes come in an 'L' entry before, link names in a 'K' entry, each a 0-ended text.
// - "ustar\0" "00" (POSIX): 155 bytes at 345 are a prefix, the path being prefix "/" name;
//   an 'x' entry before holds "length key=value\n" records that override the next header
//   (path, linkpath, size are read, the times and owners ignored); 'g' entries hold
//   defaults for the rest of the archive, none of which changes a listing.
// - eight zero bytes (pre-POSIX): only the shared fields.
// Numeric fields are octal text; GNU writes values that do not fit as base-256, the first
// byte 0x80 (positive) or 0xFF (negative). The checksum is the sum of the header's bytes
// with the checksum field counted as spaces; old writers summed signed bytes, so both sums
// are accepted.

namespace {

constexpr int kTarNameField = 100;
constexpr int kTarSizeAt = 124;
constexpr int kTarMtimeAt = 136;
constexpr int kTarChecksumAt = 148;
constexpr int kTarTypeAt = 156;
constexpr int kTarLinkAt = 157;
constexpr int kTarMagicAt = 257;
constexpr int kTarPrefixAt = 345;
constexpr int kTarPrefixField = 155;

// A number field: octal digits after leading spaces, at most its width, or base-256.
int64_t TarNumberField(const uint8_t* field, int width)
{
    if (field[0] == 0x80 || field[0] == 0xFF) {
        const bool negative = field[0] == 0xFF;
        int64_t value = 0;
        for (int i = 1; i < width; ++i) {
            if (value > (INT64_MAX >> 8))
                return negative ? INT64_MIN : INT64_MAX;
            value = (value << 8) | (negative ? uint8_t(~field[i]) : field[i]);
        }
        return negative ? -value - 1 : value;
    }
    int i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    int64_t value = 0;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
        if (value > (INT64_MAX >> 3))
            return INT64_MAX;
        value = value * 8 + (field[i] - '0');
    }
    return value;
}

std::string TarTextField(const uint8_t* field, size_t width)
{
    size_t length = 0;
    while (length < width && field[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(field), length);
}

bool TarMagicMatches(const uint8_t* magic, const char* expected)
{
    // Compared without regard to case, up to the first 0 byte of the field.
    for (int i = 0; i < 8; ++i) {
        if (magic[i] == 0)
            return expected[i] == '\0' || i >= 7;
        if (expected[i] == '\0' ||
            std::tolower(magic[i]) != std::tolower(static_cast<unsigned char>(expected[i])))
            return false;
    }
    return true;
}

bool IsPosixMagic(const uint8_t* magic)
{
    return std::memcmp(magic, "ustar\0", 6) == 0;
}

TarEntryType TarTypeOf(uint8_t flag)
{
    switch (flag) {
    case 0:
    case '0':
    case '7':
        return TarEntryType::File;
    case '1':
        return TarEntryType::HardLink;
    case '2':
        return TarEntryType::SymbolicLink;
    case '3':
    case '4':
    case '5':
        return flag == '5' ? TarEntryType::Folder : TarEntryType::Special;
    case '6':
    case 'V':
        return TarEntryType::Special;
    default:
        return TarEntryType::Unsupported;
    }
}

bool IsMetaFlag(uint8_t flag)
{
    return flag == 'L' || flag == 'K' || flag == 'x' || flag == 'g';
}

} // namespace

bool CTarHeaderReader::HasValidChecksum(const uint8_t* record)
{
    int signedSum = 8 * ' ';
    int unsignedSum = 8 * ' ';
    for (int i = 0; i < kRecordSize; ++i) {
        if (i >= kTarChecksumAt && i < kTarTypeAt)
            continue;
        signedSum += static_cast<int8_t>(record[i]);
        unsignedSum += record[i];
    }
    const uint8_t* field = record + kTarChecksumAt;
    int i = 0;
    while (i < 8 && field[i] == ' ')
        ++i;
    if (i == 8 || field[i] < '0' || field[i] > '7')
        return false;
    int value = 0;
    for (; i < 8 && field[i] >= '0' && field[i] <= '7'; ++i)
        value = value * 8 + (field[i] - '0');
    return value == signedSum || value == unsignedSum;
}

bool CTarHeaderReader::IsValidHeader(const uint8_t* record)
{
    if (!HasValidChecksum(record))
        return false;
    const uint8_t* magic = record + kTarMagicAt;
    static const uint8_t kNoMagic[8] = {};
    return TarMagicMatches(magic, "ustar  ") || TarMagicMatches(magic, "gnutar ") ||
           std::memcmp(magic,
                       "ustar\0"
                       "00",
                       8) == 0 ||
           std::memcmp(magic, kNoMagic, 8) == 0;
}

void CTarHeaderReader::ReadFields(const uint8_t* record, TarHeaderFields& fields)
{
    fields.name = TarTextField(record, kTarNameField);
    if (!fields.name.empty() && IsPosixMagic(record + kTarMagicAt) && record[kTarPrefixAt] != 0)
        fields.name = TarTextField(record + kTarPrefixAt, kTarPrefixField) + "/" + fields.name;
    fields.linkName = TarTextField(record + kTarLinkAt, kTarNameField);
    fields.size = TarNumberField(record + kTarSizeAt, 12);
    fields.mtime = TarNumberField(record + kTarMtimeAt, 12);
    fields.type = TarTypeOf(record[kTarTypeAt]);
    fields.folder = fields.type == TarEntryType::Folder;
}

TarRecord CTarHeaderReader::Read(const uint8_t* record, TarHeaderFields& fields)
{
    fields = TarHeaderFields{};
    if (record[0] == 0)
        return TarRecord::Filler;
    if (!HasValidChecksum(record))
        return TarRecord::Corrupt;
    ReadFields(record, fields);
    if (IsMetaFlag(record[kTarTypeAt])) {
        m_metaType = record[kTarTypeAt];
        if (fields.size < 0 || fields.size > kMaxMetaSize)
            return TarRecord::Corrupt;
        return TarRecord::Meta;
    }
    ApplyHeld(fields);
    if (fields.size < 0)
        return TarRecord::Corrupt;
    return TarRecord::Entry;
}

void CTarHeaderReader::ApplyHeld(TarHeaderFields& fields)
{
    if (m_hasLongName)
        fields.name = m_longName;
    if (m_hasPath)
        fields.name = m_path;
    if (m_hasLongLink)
        fields.linkName = m_longLink;
    if (m_hasLinkPath)
        fields.linkName = m_linkPath;
    if (m_size >= 0)
        fields.size = m_size;
    m_hasLongName = m_hasLongLink = m_hasPath = m_hasLinkPath = false;
    m_size = -1;
}

bool CTarHeaderReader::ApplyMeta(const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    switch (m_metaType) {
    case 'L':
        m_longName.assign(text, strnlen(text, size));
        m_hasLongName = true;
        return true;
    case 'K':
        m_longLink.assign(text, strnlen(text, size));
        m_hasLongLink = true;
        return true;
    case 'x':
        return ApplyExtended(text, size);
    default:
        // Global defaults: nothing in them changes what is listed.
        return true;
    }
}

bool CTarHeaderReader::ApplyExtended(const char* text, size_t size)
{
    size_t at = 0;
    while (at < size && text[at] != 0) {
        // "length key=value\n", the length counting the whole record.
        size_t length = 0;
        size_t digits = at;
        while (digits < size && text[digits] >= '0' && text[digits] <= '9' && length <= size)
            length = length * 10 + size_t(text[digits++] - '0');
        if (digits == at || digits >= size || text[digits] != ' ' || length > size - at ||
            length < digits - at + 3 || text[at + length - 1] != '\n')
            return false;
        const char* key = text + digits + 1;
        const char* end = text + at + length - 1;
        const char* equals = static_cast<const char*>(std::memchr(key, '=', size_t(end - key)));
        if (equals == nullptr)
            return false;
        std::string name(key, size_t(equals - key));
        std::string value(equals + 1, size_t(end - equals - 1));
        if (name == "path") {
            m_path = value;
            m_hasPath = true;
        } else if (name == "linkpath") {
            m_linkPath = value;
            m_hasLinkPath = true;
        } else if (name == "size") {
            // At most 18 digits: the value stays within 64 bits.
            if (value.empty() || value.size() > 18 ||
                value.find_first_not_of("0123456789") != std::string::npos)
                return false;
            m_size = 0;
            for (char digit : value)
                m_size = m_size * 10 + (digit - '0');
        }
        at += length;
    }
    return true;
}
