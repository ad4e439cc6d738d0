#include "resource/support/PackageWriter.h"

#include <algorithm>
#include <stdexcept>

#include <zlib.h>

#include "QXV/QXVObjectDomain.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/packages/CLQResourceEditData.h"
#include "resource/packages/CLQSerializeResData.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/serial/CLQSerializePropBag.h"

namespace {

std::string NamesBlock(const std::vector<std::string>& names)
{
    std::string block;
    for (const std::string& name : names)
        block += Str(name);
    return block;
}

} // namespace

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

std::string PackageWriter::EntryBytes(const PackageIndexEntry& entry)
{
    std::string bytes(1, static_cast<char>(entry.type));
    std::string category = entry.category.substr(0, 6);
    category.resize(7, '\0');
    return bytes + category + Le32(entry.offset) + Le32(entry.size) +
           Le32(static_cast<uint32_t>(entry.first)) + Le32(static_cast<uint32_t>(entry.count));
}

std::string PackageWriter::ItemObject(const std::vector<PackageVariant>& variants)
{
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    RefPtr<CLQSerializePropBag> bags = MakeRef<CLQSerializePropBag>();
    RefPtr<CLQSerializeResData> values = MakeRef<CLQSerializeResData>();
    cluster->Add(bags.Get());
    cluster->Add(values.Get());
    RefPtr<CLQBDPropBag> item = MakeRef<CLQBDPropBag>(CaseFold::Off);
    for (const PackageVariant& variant : variants) {
        const std::string platform = variant.platform.empty() ? " " : variant.platform;
        auto* languages = static_cast<CLQBDPropBag*>(item->GetObject(platform.c_str()));
        if (languages == nullptr) {
            RefPtr<CLQBDPropBag> made = MakeRef<CLQBDPropBag>(CaseFold::Off);
            item->SetObject(platform.c_str(), made.Get());
            languages = made.Get();
        }
        RefPtr<CLQResourceEditData> value = MakeRef<CLQResourceEditData>();
        value->SetText(variant.text.c_str());
        value->Bytes().assign(variant.bytes.begin(), variant.bytes.end());
        languages->SetObject(variant.language.empty() ? " " : variant.language.c_str(), value.Get());
    }
    char typeId[256] = {};
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    std::string bytes = Str("") + Str(item->GetObjectId(typeId, sizeof typeId, 0));
    if (!bags->Write(item.Get(), stream.Get(), cluster.Get()))
        throw std::runtime_error("item");
    return bytes + stream->GetBytes();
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
        const size_t step = category.itemsPerEntry > 0 ? static_cast<size_t>(category.itemsPerEntry)
                                                       : std::max<size_t>(category.items.size(), 1);
        for (size_t first = 0; first < category.items.size(); first += step) {
            const size_t count = std::min(step, category.items.size() - first);
            std::string indexes;
            std::string objects;
            for (size_t i = first; i < first + count; ++i) {
                indexes += Le32(static_cast<uint32_t>(i));
                objects += ItemObject(category.items[i].variants);
            }
            add(4, category.name, first, count, Deflate(indexes), objects);
        }
    }
    const std::string frame = FrameHeader();
    const uint32_t indexSize = static_cast<uint32_t>(parts.size() * 24);
    m_indexOffset = frame.size() + 12;
    size_t offset = m_indexOffset + indexSize;
    std::string index;
    std::string blocks;
    m_entries.clear();
    for (Part& part : parts) {
        part.entry.offset = static_cast<uint32_t>(offset);
        part.entry.size = static_cast<uint32_t>(part.block.size());
        index += EntryBytes(part.entry);
        blocks += part.block + part.after;
        offset += part.block.size() + part.after.size();
        m_entries.push_back(part.entry);
    }
    return frame + Le32(indexSize) + Le32(0) + Le32(0) + index + blocks;
}
