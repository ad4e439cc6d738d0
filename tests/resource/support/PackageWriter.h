#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes resource package files for the tests (the system has no package writer): the
// framed header, the package header, the index, raw DEFLATE blocks made by zlib, and the
// items byte by byte as the package format lays them out, so that no writer of the library
// can hide a fault of its reader.
struct PackageVariant
{
    std::string platform; // "" for no platform
    std::string language; // "" for the default language
    std::string text;
    std::string bytes; // written as the value's bytes when not empty
};

struct PackageItem
{
    std::string name;
    std::vector<PackageVariant> variants;
};

struct PackageCategory
{
    std::string name; // as the index gives it, e.g. "image"
    std::vector<PackageItem> items;
    int itemsPerEntry = 0; // items of one item-data entry; 0: all in one
};

struct PackageIndexEntry
{
    uint8_t type;
    std::string category;
    uint32_t offset;
    uint32_t size;
    int32_t first;
    int32_t count;
};

class PackageWriter
{
public:
    std::vector<std::string> platforms;
    std::vector<std::string> languages;
    std::vector<PackageCategory> categories;

    // The whole file.
    std::string Build();
    // Where the index begins in the file Build wrote, and its entries.
    size_t GetIndexOffset() const { return m_indexOffset; }
    const std::vector<PackageIndexEntry>& GetEntries() const { return m_entries; }

    // Raw DEFLATE of the bytes (zlib, window 15).
    static std::string Deflate(const std::string& bytes);
    // The framed header of a package.
    static std::string FrameHeader();
    // An index entry's 24 bytes.
    static std::string EntryBytes(const PackageIndexEntry& entry);
    // One item's typed object: a bag of platforms (" " for none), each a bag of languages
    // (" " for the default), each a resource value (text, byte count, bytes); no length
    // before a nested object.
    static std::string ItemObject(const std::vector<PackageVariant>& variants);

private:
    size_t m_indexOffset = 0;
    std::vector<PackageIndexEntry> m_entries;
};
