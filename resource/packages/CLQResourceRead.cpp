/*
 * Keeps resource items in a table of categories, where an item has a name and a row of variants
 * split by platform and language. SetItemCount makes the row slots, SetItem fills them from nested
 * property bags through BuildBlock, and the Find methods hand out single cells. Platform and
 * language names have to be set before SetItem, because bag entries are matched against them and
 * the size of a block follows the language count. Cell data is malloc memory and kept objects go
 * through the releaser, so ReleaseRow empties a row before it is dropped.
 */
#include "resource/packages/CLQResourceRead.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "BD/IBDPropBag.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/LQObjectId.h"
#include "common/text/LQText.h"
#include "resource/packages/CLQResourceEditData.h"

// note [resource cells]
// A cell's data is laid out by its category, whatever the value held: for strings
// (category 0) a zero-terminated text (the value's text, or its bytes up to the first
// zero); for every other category a 32-bit little-endian byte count, the bytes (the
// value's bytes, or its text's bytes) and a zero byte. So a reader that takes the data as
// its category's layout never reads past it. The kept object is released through the
// item releaser when the table is emptied or destroyed.

namespace {

// The place in this array is the category number used throughout the table, and number 0 selects
// the text layout in MakeCellData, so the order matters.
constexpr const char* kCategoryNames[CLQResourceRead::kCategoryCount] = {
    "string", "image", "vector", "voice", "doc", "form",
};

// A new malloc block holding the value in the category's layout; null when the value
// holds nothing or memory ran out.
void* MakeCellData(int category, CLQResourceEditData* value)
{
    const std::vector<uint8_t>& bytes = value->GetBytes();
    const char* text = value->GetText();
    // Bytes win over text when the value has both. An empty but non-null text still counts as a
    // value and gives a block of length 0.
    const uint8_t* source = !bytes.empty() ? bytes.data() : reinterpret_cast<const uint8_t*>(text);
    if (source == nullptr)
        return nullptr;
    size_t length = !bytes.empty() ? bytes.size() : std::strlen(text);
    if (category == 0) {
        // A text ends at its first zero, so the bytes 41 42 00 43 are stored as "AB" in 3 bytes.
        const void* zero = std::memchr(source, 0, length);
        if (zero != nullptr)
            length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - source);
        auto* data = static_cast<char*>(std::malloc(length + 1));
        if (data != nullptr) {
            std::memcpy(data, source, length);
            data[length] = '\0';
        }
        return data;
    }
    if (length > INT32_MAX)
        return nullptr;
    // The 5 extra bytes are the 4-byte count and the closing zero: the bytes 61 62 63 become 03 00
    // 00 00 61 62 63 00. The count leaves out the closing zero.
    auto* data = static_cast<uint8_t*>(std::malloc(length + 5));
    if (data != nullptr) {
        for (int i = 0; i < 4; ++i)
            data[i] = static_cast<uint8_t>(length >> (8 * i));
        std::memcpy(data + 4, source, length);
        data[length + 4] = 0;
    }
    return data;
}

CLQResourceEditData* AsEditData(IQXVObject* object)
{
    // The cast rests on the object's own answer to IsKindOf; an object of another kind gives null,
    // and BuildBlock then skips the entry.
    return object != nullptr && object->IsKindOf("CLQResourceData")
               ? static_cast<CLQResourceEditData*>(object)
               : nullptr;
}

IBDPropBag* AsBag(IQXVObject* object)
{
    return object != nullptr && object->IsKindOf("IBDPropBag") ? static_cast<IBDPropBag*>(object) : nullptr;
}

} // namespace

CLQResourceRead::~CLQResourceRead()
{
    RemoveAll();
}

const char* CLQResourceRead::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}

bool CLQResourceRead::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "IBDResourceRead") || StrEqualNoCase(kind, "IBDResource");
}

const char* CLQResourceRead::GetCategoryName(int category)
{
    return category >= 0 && category < kCategoryCount ? kCategoryNames[category] : "";
}

int CLQResourceRead::GetCategory(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < kCategoryCount; ++i) {
        if (StrEqualNoCase(name, kCategoryNames[i]))
            return i;
    }
    return -1;
}

int CLQResourceRead::GetItemCount(int category) const
{
    return category >= 0 && category < kCategoryCount ? m_categories[category].names.GetCount() : 0;
}

const char* CLQResourceRead::GetItemName(int category, int index) const
{
    return category >= 0 && category < kCategoryCount ? m_categories[category].names.GetAt(index) : "";
}

void CLQResourceRead::ReleaseBlock(Block& block)
{
    for (auto& [number, cell] : block.cells) {
        // The object is kept as an integer, with 0 for none. It goes back through the releaser,
        // while the data came from malloc and is freed here.
        if (cell.object != 0 && m_releaser != nullptr)
            m_releaser(reinterpret_cast<IQXVObject*>(static_cast<uintptr_t>(cell.object)));
        std::free(cell.data);
    }
    block.cells.clear();
}

void CLQResourceRead::ReleaseRow(Row& row)
{
    if (row.plain)
        ReleaseBlock(*row.plain);
    for (auto& [platform, block] : row.platforms)
        ReleaseBlock(block);
    row.plain.reset();
    row.platforms.clear();
}

void CLQResourceRead::RemoveAll()
{
    for (Category& category : m_categories) {
        // Rows are released one by one before the vector is cleared, since destroying a Row would
        // free neither the cell data nor the kept objects. The releaser is called from here on
        // destruction too, so it must still be callable then.
        for (std::unique_ptr<Row>& row : category.rows) {
            if (row)
                ReleaseRow(*row);
        }
        category.rows.clear();
        category.names.Clear();
    }
    ClearNames();
}

int CLQResourceRead::FindItemIndex(int category, const char* name)
{
    if (category < 0 || category >= kCategoryCount || name == nullptr)
        return -1;
    return m_categories[category].names.Find(name);
}

CLQResourceRead::Row* CLQResourceRead::FindRow(int category, int index)
{
    if (category < 0 || category >= kCategoryCount || index < 0)
        return nullptr;
    std::vector<std::unique_ptr<Row>>& rows = m_categories[category].rows;
    return static_cast<size_t>(index) < rows.size() ? rows[static_cast<size_t>(index)].get() : nullptr;
}

BDResourceCell* CLQResourceRead::CellOf(Block* block, int cell)
{
    if (block == nullptr || cell < 0 || cell >= block->cellCount)
        return nullptr;
    try {
        // An existing cell is returned as it is, and a new one starts with null data and no
        // object. Map nodes don't move when others are added, so the pointer stays good until the
        // block's cells are released.
        return &block->cells.try_emplace(cell, BDResourceCell{nullptr, 0}).first->second;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BDResourceCell* CLQResourceRead::FindCell(int category, int index, int platform, int language)
{
    Row* row = FindRow(category, index);
    if (row == nullptr || platform < 0 || language < 0)
        return nullptr;
    auto block = row->platforms.find(platform);
    // Cell 0 is the default language, so language 2 is cell 3. A block built with only the default
    // variant has a cellCount of 1, and every language then gives null here.
    return block != row->platforms.end() ? CellOf(&block->second, language + 1) : nullptr;
}

BDResourceCell* CLQResourceRead::FindPlatformCell(int category, int index, int platform)
{
    Row* row = FindRow(category, index);
    if (row == nullptr || platform < 0)
        return nullptr;
    auto block = row->platforms.find(platform);
    return block != row->platforms.end() ? CellOf(&block->second, 0) : nullptr;
}

BDResourceCell* CLQResourceRead::FindLanguageCell(int category, int index, int language)
{
    Row* row = FindRow(category, index);
    return row != nullptr && language >= 0 ? CellOf(row->plain.get(), language + 1) : nullptr;
}

BDResourceCell* CLQResourceRead::FindPlainCell(int category, int index)
{
    Row* row = FindRow(category, index);
    return row != nullptr ? CellOf(row->plain.get(), 0) : nullptr;
}

bool CLQResourceRead::SetItemCount(const char* category, int count)
{
    const int number = GetCategory(category);
    if (number < 0 || count < 0)
        return false;
    Category& table = m_categories[number];
    // Rows past the new count are released before the resize drops them: going from 5 items to 3
    // releases rows 3 and 4. Kept rows are untouched, and new slots stay null until SetItem.
    for (size_t i = static_cast<size_t>(count); i < table.rows.size(); ++i) {
        if (table.rows[i])
            ReleaseRow(*table.rows[i]);
    }
    try {
        table.rows.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return table.names.SetCount(count);
}

void CLQResourceRead::SetItemName(const char* category, int index, const char* name)
{
    const int number = GetCategory(category);
    if (number >= 0)
        (void)m_categories[number].names.SetAt(index, name);
}

bool CLQResourceRead::BuildBlock(int category, IBDPropBag* languages, Block& block)
{
    if (languages == nullptr || languages->GetCount() == 0)
        return false;
    IteratorGuard names(languages->CreateOrderedIterator());
    if (!names)
        return false;
    // This also places the iterator for the loop below, which carries on from the first name
    // without a restart.
    names->First(0);
    const bool single =
        languages->GetCount() == 1 && std::strcmp(static_cast<const char*>(names->GetCurrent()), " ") == 0;
    // The name " " stands for the default language. If it is the only entry, one cell is enough;
    // otherwise there is room for every listed language, so 3 languages give 4 cells.
    block.cellCount = single ? 1 : 1 + GetLanguageCount();
    for (; !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        int cell = 0;
        if (std::strcmp(name, " ") != 0) {
            const int language = FindLanguage(name);
            // The bag is read by the listed names as they stand.
            if (language < 0 || std::strcmp(GetLanguageName(language), name) != 0)
                continue;
            cell = language + 1;
        }
        CLQResourceEditData* value = AsEditData(languages->GetObject(name));
        // The cell is requested only once the value is known to be usable, so a skipped entry
        // leaves no empty cell behind.
        BDResourceCell* target = value != nullptr ? CellOf(&block, cell) : nullptr;
        if (target == nullptr)
            continue;
        std::free(target->data);
        // This may be null for a value that holds nothing or when memory ran out; the cell then
        // exists without data. Its object stays 0, as only the data is filled here.
        target->data = MakeCellData(category, value);
    }
    return true;
}

void CLQResourceRead::SetItem(const char* category, int index, IQXVObject* object)
{
    const int number = GetCategory(category);
    IBDPropBag* bag = AsBag(object);
    // These tests come before the old row is touched, so an empty bag or a bad index leaves the
    // present item unchanged.
    if (number < 0 || bag == nullptr || bag->GetCount() == 0 || index < 0 ||
        static_cast<size_t>(index) >= m_categories[number].rows.size())
        return;
    std::unique_ptr<Row>& slot = m_categories[number].rows[static_cast<size_t>(index)];
    // Setting an item again replaces it whole: the old variants are released first, and a platform
    // missing from the new bag is gone afterwards.
    if (slot)
        ReleaseRow(*slot);
    else
        slot.reset(new (std::nothrow) Row());
    if (!slot)
        return;
    IteratorGuard names(bag->CreateOrderedIterator());
    if (!names)
        return;
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        IBDPropBag* languages = AsBag(bag->GetObject(name));
        if (std::strcmp(name, " ") == 0) {
            auto block = std::unique_ptr<Block>(new (std::nothrow) Block());
            // BuildBlock returns false only before it makes a cell, so a refused block can be
            // dropped without releasing anything.
            if (block && BuildBlock(number, languages, *block))
                slot->plain = std::move(block);
            continue;
        }
        const int platform = FindPlatform(name);
        if (platform < 0 || std::strcmp(GetPlatformName(platform), name) != 0)
            continue;
        Block block;
        if (BuildBlock(number, languages, block))
            slot->platforms[platform] = std::move(block);
    }
}

void CLQResourceRead::FreeItemData(BDResourceCell* cell)
{
    if (cell == nullptr)
        return;
    std::free(cell->data);
    // The cell stays in its block with its object. Null data keeps a later ReleaseBlock from
    // freeing the same memory twice, and a Find method still returns this cell.
    cell->data = nullptr;
}
