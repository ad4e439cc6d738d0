/*
 * Builds a chart control over a table of its own and lets callers fill that table. Create makes
 * the table, then the view with its painter, then the control. AddSeries adds a number field,
 * AddRow adds a record with a mark and a label, and SetValue writes one number where the two meet,
 * so it needs the numbers they answered.
 */
#include "gui/controls/dataviews/CQuiChart.h"

#include <algorithm>
#include <memory>
#include <new>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "GP/IGPPainterProvider.h"
#include "common/tables/CLQTableData.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/graph/chart/CExChartPainterImpl.h"

namespace {

// What field 0 of a new row holds; its meaning is the chart painter's.
constexpr int32_t kNewRowMark = 0x01010001;
// These positions must match the order of the AddField calls in NewChartTable, which checks each
// answer against them.
constexpr int kMarkField = 0;
constexpr int kLabelField = 1;

// An empty table whose records have the mark and the label as their first two fields.
RefPtr<IBDTableData> NewChartTable()
{
    RefPtr<IBDTableData> table = RefPtr<IBDTableData>::Adopt(new (std::nothrow) CLQTableData("", 1));
    IBDFieldList* fields = table ? table->GetFieldList() : nullptr;
    // The tests run left to right, so the mark is added before the label. Any other position gives
    // up the table, which the RefPtr then releases.
    if (fields == nullptr || fields->AddField("", BDFieldKind::Int, BDFieldNames::Any) != kMarkField ||
        fields->AddField("", BDFieldKind::Text, BDFieldNames::Any) != kLabelField)
        return nullptr;
    return table;
}

} // namespace

IQuiControl* CQuiChart::Create(IBDValueList*)
{
    RefPtr<IBDTableData> table = NewChartTable();
    if (!table)
        return nullptr;
    auto* view = new (std::nothrow) CLDDataObject(table.Get(), "exchart", 1);
    if (view == nullptr)
        return nullptr;
    if (auto makePainter = GetDataViewMakers().makeChartPainter) {
        RefPtr<IGPPainterProvider> painter = RefPtr<IGPPainterProvider>::Adopt(makePainter());
        view->SetFirstProvider(painter.Get());
    } else {
        // The view owns its chart painter, as painters are owned, not counted.
        view->AdoptFirstPainter(std::unique_ptr<CLQMadePainter>(new (std::nothrow) CExChartPainterImpl()));
    }
    auto* control = new (std::nothrow) CQuiChart(view, table.Get());
    if (control == nullptr) {
        // No control took over the view, so its reference is dropped here; the table's goes with
        // the RefPtr.
        view->Release();
        return nullptr;
    }
    return control->GetInner();
}

CQuiChart::CQuiChart(CLDDataObject* widget, IBDTableData* table) : m_table(table)
{
    AttachWidget(widget);
}

IGPPainter* CQuiChart::Impl::GetChartPainter()
{
    CLDDataObject* view = m_owner->View();
    return view != nullptr ? CGPPainterManager::GetWidgetPainter(view, 0) : nullptr;
}

IGPPainterManager* CQuiChart::Impl::GetPainterManager()
{
    CLDDataObject* view = m_owner->View();
    return view != nullptr ? view->GetPainterManager() : nullptr;
}

int32_t CQuiChart::Impl::AddSeries(const char* name)
{
    IBDTableData* table = m_owner->GetTable();
    IBDFieldList* fields = table != nullptr ? table->GetFieldList() : nullptr;
    if (fields == nullptr)
        return -1;
    const int field = fields->AddField(name, BDFieldKind::Double, BDFieldNames::Any);
    // The table is told only of a field that was really added. A negative answer from AddField
    // goes back to the caller unchanged.
    if (field >= 0)
        table->OnFieldsAdded(1);
    return field;
}

int32_t CQuiChart::Impl::AddRow(const char* label)
{
    IBDTableData* table = m_owner->GetTable();
    if (table == nullptr)
        return -1;
    const int row = table->AddRecord(nullptr);
    IBDRecordData* record = row >= 0 ? table->GetRecord(row) : nullptr;
    // A negative answer from AddRecord is passed on; -1 also stands for a record that was added
    // but can't be fetched.
    if (record == nullptr)
        return row < 0 ? row : -1;
    record->SetInt(kMarkField, kNewRowMark);
    record->SetText(kLabelField, label);
    return row;
}

void CQuiChart::Impl::SetValue(int32_t row, int32_t field, float value, uint8_t precision)
{
    IBDTableData* table = m_owner->GetTable();
    // Rows below 0 would reach the table's statistics records.
    IBDRecordData* record = table != nullptr && row >= 0 ? table->GetRecord(row) : nullptr;
    // The bound is the record's own column count, so fields 0 and 1 pass too; series values belong
    // in the fields AddSeries answered.
    if (record == nullptr || field < 0 || field >= record->GetColumnCount())
        return;
    // A precision above kMaxPrecision is cut down to it, and a smaller one is kept. The explicit
    // int lets the two types be compared.
    record->SetDouble(field, value, std::min<int>(precision, IBDRecordData::kMaxPrecision));
}
