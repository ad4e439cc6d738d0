#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "resource/packages/CLQResourceBase.h"

class IBDPropBag;

// The resource table a package is read into: see note [resource cells] in the .cpp.
// Type name "IBDResourceRead", version 1.
class CLQResourceRead final : public CLQResourceBase
{
public:
    static constexpr int kCategoryCount = 6;

    // Count 1, owned by the creator; empty categories, no releaser.
    CLQResourceRead() = default;

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    bool IsKindOf(const char* kind) override;
    const char* GetTypeName() override { return "IBDResourceRead"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    int GetCategoryCount() override { return kCategoryCount; }
    void RemoveAll() override;
    int FindItemIndex(int category, const char* name) override;
    BDResourceCell* FindCell(int category, int index, int platform, int language) override;
    BDResourceCell* FindPlatformCell(int category, int index, int platform) override;
    BDResourceCell* FindLanguageCell(int category, int index, int language) override;
    BDResourceCell* FindPlainCell(int category, int index) override;
    int GetCategory(const char* name) override;
    bool SetItemCount(const char* category, int count) override;
    void SetItemName(const char* category, int index, const char* name) override;
    void SetItem(const char* category, int index, IQXVObject* object) override;
    void FreeItemData(BDResourceCell* cell) override;
    void SetItemReleaser(BDResourceItemReleaser releaser) override { m_releaser = releaser; }

    // The category's item count; 0 for an unknown category.
    int GetItemCount(int category) const;
    // The item's name; "" for an unknown category or an index outside the items.
    const char* GetItemName(int category, int index) const;
    // The category names as packages give them, by number.
    static const char* GetCategoryName(int category);

private:
    // The variants of an item for one platform (or none): cell 0 is the default language,
    // cell k + 1 the language at position k. Cells are made on first request, so a block
    // costs what its variants hold, not what the language list could ask for.
    struct Block
    {
        int cellCount = 0; // 1, or 1 + the number of language names when it was built
        std::map<int, BDResourceCell> cells;
    };
    struct Row
    {
        std::unique_ptr<Block> plain;
        std::map<int, Block> platforms; // by platform position
    };
    struct Category
    {
        CLQResourceNames names{CLQResourceNames::Match::Exact, CLQResourceNames::Duplicates::LastWins};
        std::vector<std::unique_ptr<Row>> rows; // made when an item is set
    };

    ~CLQResourceRead() override;

    // The row of an item that has been set; null otherwise.
    Row* FindRow(int category, int index);
    BDResourceCell* CellOf(Block* block, int cell);
    // A block built from a bag of language variants; false when there is nothing to build.
    bool BuildBlock(int category, IBDPropBag* languages, Block& block);
    void ReleaseBlock(Block& block);
    void ReleaseRow(Row& row);

    std::array<Category, kCategoryCount> m_categories;
    BDResourceItemReleaser m_releaser = nullptr;
};
