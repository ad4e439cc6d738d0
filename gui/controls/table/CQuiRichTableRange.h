#pragma once

#include <cstdint>

#include "QUI/IQuiRichTable.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

class CExTableRanges;

// A counted range list: made without a list it owns a new empty one and frees it with
// itself; made over a table's list it borrows the list and holds the table's widget, which
// owns the list, for as long as it lives. Count 1 when made; user-interface thread only.
class CQuiRichTableRangeImpl final : public CQuiRichTableRange
{
public:
    // An owning range object; null when memory runs out.
    static CQuiRichTableRangeImpl* NewOwning();
    // A range object over the list the holder owns; null for a null list or when memory
    // runs out.
    static CQuiRichTableRangeImpl* NewBorrowing(CExTableRanges* ranges, IGPWidgetImpl* holder);

    // The list behind a range object of this library; null for null or a stranger.
    static CExTableRanges* RangesOf(IQuiRichTableRange* range);

    bool IsBorrowing() const { return (m_flags & kBorrowed) != 0; }

    void AddRef() override { ++m_count; }
    int Release() override;

    IBDValue* GetProperty(const char*) override { return nullptr; }
    void SetPropertyText(const char*, const char*) override {}
    int SetProperty(const char*, IQXVObject*, uintptr_t, uintptr_t) override { return kCallNoProperty; }
    int Call(const char*, IBDValueList*, IBDValue*, IQXVObject*, uintptr_t) override { return kCallNoMethod; }
    void Notify(const char*, uint32_t, int64_t) override {}

    CExTableRange* AddCells(int32_t top, int32_t left, int32_t bottom, int32_t right, bool clear) override;
    CExTableRange* AddLines(int32_t first, int32_t last, bool rows, bool clear) override;
    void RemoveRange(CExTableRange* range) override;
    void RemoveTouching(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void RemoveLines(int32_t first, int32_t last, bool rows) override;

private:
    static constexpr uint8_t kBorrowed = 0x01;

    CQuiRichTableRangeImpl(CExTableRanges* ranges, uint8_t flags, IGPWidgetImpl* holder);
    ~CQuiRichTableRangeImpl() override;

    int m_count = 1;
    uint8_t m_flags;
    CExTableRanges* m_ranges;
    RefPtr<IGPWidgetImpl> m_holder;
};
