#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/lists/CWidgetSeatListNode.h"
#include "gui/widgets/styles/CGPStyleSheet.h"

// The list seat of a table layout's range: four values of the table's, and a style sheet
// made on first use and deleted with the node. The table derives its span seat from it.
class CWidgetSeatRangeNode : public CWidgetSeatListNode
{
public:
    CWidgetSeatRangeNode(IGPWidget2* owner, uint32_t count, int32_t a, int32_t b, int32_t c, int32_t d)
        : CWidgetSeatListNode(owner, count), m_values{a, b, c, d}
    {
    }

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    // Null only when memory runs out.
    CGPStyleSheet* GetStyleSheet();
    bool HasStyleSheet() const { return m_styleSheet != nullptr; }
    int32_t GetRangeValue(int index) const { return index >= 0 && index < 4 ? m_values[index] : 0; }

protected:
    CWidgetSeatRangeNode(CWidgetSeatRangeNode& source, IGPWidget2* owner)
        : CWidgetSeatListNode(source, owner), m_values{source.m_values[0], source.m_values[1],
                                                       source.m_values[2], source.m_values[3]}
    {
    }
    ~CWidgetSeatRangeNode() override = default;

private:
    int32_t m_values[4];
    std::unique_ptr<CGPStyleSheet> m_styleSheet;
};
