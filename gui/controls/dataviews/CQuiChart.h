#pragma once

#include "BD/IBDTableData.h"
#include "QUI/IQuiChart.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/composites/CLDDataObject.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "chart" control: an "exchart" data view over the chart table it fills, drawn by the
// chart painter.
class CQuiChart final : public CQuiControlX
{
public:
    // The creator "CreateChart"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // table: referenced, shared with the view.
    CQuiChart(CLDDataObject* widget, IBDTableData* table);

    IQuiControl* GetInner() override { return &m_inner; }
    IBDTableData* GetTable() const { return m_table.Get(); }

private:
    class Impl final : public CQuiControlXInner<IQuiChart>
    {
    public:
        explicit Impl(CQuiChart* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainter* GetChartPainter() override;
        IGPPainterManager* GetPainterManager() override;
        int32_t AddSeries(const char* name) override;
        int32_t AddRow(const char* label) override;
        void SetValue(int32_t row, int32_t field, float value, uint8_t precision) override;

    private:
        CQuiChart* m_owner;
    };

    ~CQuiChart() override = default;

    CLDDataObject* View() { return dynamic_cast<CLDDataObject*>(GetWidget()); }

    RefPtr<IBDTableData> m_table;
    Impl m_inner{this};
};
