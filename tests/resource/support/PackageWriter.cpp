/*
 * Assembles a resource package in memory: a frame header, a table of fixed-size index entries,
 * then the data they point to. Build first collects the blocks as parts, because the offsets
 * depend on how many entries there are, and fills in the offsets in a second pass. Name lists and
 * item indexes are deflated, while the objects from ItemObject are stored uncompressed behind
 * their index block. Build also leaves the entries and the index position in m_entries and
 * m_indexOffset.
 */
#include "resource/support/PackageWriter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <zlib.h>

#include "QXV/QXVObjectDomain.h"
#include "common/support/SerialBytes.h"

namespace {

const std::string kBagTypeId = "IBDPropBag_1_@" QXV_OBJECT_DOMAIN;
const std::string kValueTypeId = "CLQResourceData_1_@" QXV_OBJECT_DOMAIN;

std::string NamesBlock(const std::vector<std::string>& names)
{
    std::string block;
    for (const std::string& name : names)
        block += Str(name);
    return block;
}

} // namespace

// Produces raw deflate data: window bits of -15 leave out the zlib header and checksum.
// deflateBound sizes the output for a single Z_FINISH call, so any result but Z_STREAM_END is an
// error.
std::string PackageWriter::Deflate(const std::string& bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&stream, bytes.size()) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

std::string PackageWriter::FrameHeader()
{
    const std::string typeId = "IBDResourceRead_1_@" QXV_OBJECT_DOMAIN;
    return "QXVOBDSL" + Le32(static_cast<uint32_t>(typeId.size())) + Le32(0) + typeId;
}

// Gives 24 bytes: 1 for the type, 7 for the category and four 32-bit numbers. Build relies on that
// size for the index. The category is cut to 6 characters so that its field ends in a zero.
std::string PackageWriter::EntryBytes(const PackageIndexEntry& entry)
{
    std::string bytes(1, static_cast<char>(entry.type));
    std::string category = entry.category.substr(0, 6);
    category.resize(7, '\0');
    return bytes + category + Le32(entry.offset) + Le32(entry.size) +
           Le32(static_cast<uint32_t>(entry.first)) + Le32(static_cast<uint32_t>(entry.count));
}

// Nests a bag per platform inside the item's bag, with one value per variant in it. Variants (A,
// en), (B, en), (A, de) become A with en and de, then B with en.
std::string PackageWriter::ItemObject(const std::vector<PackageVariant>& variants)
{
    // Platforms and, within each, languages in the order they first appear.
    std::vector<std::pair<std::string, std::string>> platforms; // key, language records
    for (const PackageVariant& variant : variants) {
        const std::string platform = variant.platform.empty() ? " " : variant.platform;
        auto found = std::find_if(platforms.begin(), platforms.end(),
                                  [&platform](const auto& known) { return known.first == platform; });
        if (found == platforms.end())
            found = platforms.insert(platforms.end(), {platform, ""});
        found->second += Str(variant.language.empty() ? " " : variant.language) + "o" + Str("") +
                         Str(kValueTypeId) + Str(variant.text) +
                         Le32(static_cast<uint32_t>(variant.bytes.size())) + variant.bytes;
    }
    std::string item = Str("") + Str(kBagTypeId);
    for (const auto& [platform, languages] : platforms)
        item += Str(platform) + "o" + Str("") + Str(kBagTypeId) + languages + kPropertiesEnd;
    return item + kPropertiesEnd;
}

std::string PackageWriter::Build()
{
    // Blocks in order, each with the entry that points to it; the items of an item-data
    // entry follow its block.
    struct Part
    {
        PackageIndexEntry entry{};
        std::string block;
        std::string after;
    };
    std::vector<Part> parts;
    auto add = [&parts](uint8_t type, const std::string& category, size_t first, size_t count,
                        std::string block, std::string after) {
        Part& part = parts.emplace_back();
        part.entry.type = type;
        part.entry.category = category;
        part.entry.first = static_cast<int32_t>(first);
        part.entry.count = static_cast<int32_t>(count);
        part.block = std::move(block);
        part.after = std::move(after);
    };
    add(1, "", 0, platforms.size(), Deflate(NamesBlock(platforms)), "");
    add(2, "", 0, languages.size(), Deflate(NamesBlock(languages)), "");
    for (const PackageCategory& category : categories) {
        std::vector<std::string> names;
        for (const PackageItem& item : category.items)
            names.push_back(item.name);
        add(3, category.name, 0, names.size(), Deflate(NamesBlock(names)), "");
        // Five items at two per entry give entries of 2, 2 and 1; without a limit one entry takes
        // them all. An empty category gets its names entry but no item entry.
        const size_t step = category.itemsPerEntry > 0 ? static_cast<size_t>(category.itemsPerEntry)
                                                       : std::max<size_t>(category.items.size(), 1);
        for (size_t first = 0; first < category.items.size(); first += step) {
            const size_t count = std::min(step, category.items.size() - first);
            std::string indexes;
            std::string objects;
            for (size_t i = first; i < first + count; ++i) {
                // Positions count from the start of the category, not of the entry.
                indexes += Le32(static_cast<uint32_t>(i));
                objects += ItemObject(category.items[i].variants);
            }
            add(4, category.name, first, count, Deflate(indexes), objects);
        }
    }
    const std::string frame = FrameHeader();
    const uint32_t indexSize = static_cast<uint32_t>(parts.size() * 24);
    // The three 32-bit words written between the frame and the index take 12 bytes.
    m_indexOffset = frame.size() + 12;
    size_t offset = m_indexOffset + indexSize;
    std::string index;
    std::string blocks;
    // Keeps a second call from adding to the entries of the first.
    m_entries.clear();
    for (Part& part : parts) {
        part.entry.offset = static_cast<uint32_t>(offset);
        // The size covers the compressed block alone, while the running offset below also steps
        // over the objects behind it.
        part.entry.size = static_cast<uint32_t>(part.block.size());
        index += EntryBytes(part.entry);
        blocks += part.block + part.after;
        offset += part.block.size() + part.after.size();
        m_entries.push_back(part.entry);
    }
    return frame + Le32(indexSize) + Le32(0) + Le32(0) + index + blocks;
}
