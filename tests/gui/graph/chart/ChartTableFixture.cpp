/*
 * Builds small chart tables for tests, draws one with a painter onto a recording surface and
 * filters the text log that comes out. A test passes its table to the draw helper, then narrows
 * the returned strings by prefix or reduces them to the quoted texts. Each draw uses a fresh spy,
 * so calls from one draw do not leak into the next.
 */
#include "gui/graph/chart/ChartTableFixture.h"

#include <new>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "common/tables/CLQTableData.h"

RefPtr<IBDTableData> MakeChartTable(const std::vector<std::string>& categories,
                                    const std::vector<std::vector<double>>& series)
{
    auto table = RefPtr<IBDTableData>::Adopt(new CLQTableData("", 1));
    IBDFieldList* fields = table->GetFieldList();
    fields->AddField("", BDFieldKind::Int, BDFieldNames::Any);
    fields->AddField("", BDFieldKind::Text, BDFieldNames::Any);
    for (const std::string& name : categories)
        fields->AddField(name.c_str(), BDFieldKind::Double, BDFieldNames::Any);
    for (size_t i = 0; i < series.size(); ++i) {
        const int row = table->AddRecord(nullptr);
        IBDRecordData* record = table->GetRecord(row);
        record->SetInt(0, 0x01010001);
        record->SetText(1, ("s" + std::to_string(i + 1)).c_str());
        // Value j goes to column j + 2, past colour and label: in {12, 30, 21, 8} the 21 lands in
        // column 4. A series must not hold more values than there are categories.
        for (size_t j = 0; j < series[i].size(); ++j)
            record->SetDouble(static_cast<int>(j) + 2, series[i][j], 1);
    }
    return table;
}

SpySurface::Calls DrawChart(CExChartPainterImpl& painter, IBDTableData* table, const CGPRect& rect)
{
    SpySurface spy;
    spy.offersHandier = true;
    PainterContext context{0, nullptr, nullptr, table, nullptr};
    painter.Draw(&spy, &rect, &context);
    return spy.calls;
}

SpySurface::Calls CallsStartingWith(const SpySurface::Calls& calls, const std::string& prefix)
{
    SpySurface::Calls found;
    for (const std::string& call : calls) {
        // Searching backwards from position 0 can match only at the start.
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    }
    return found;
}

std::vector<std::string> DrawnTexts(const SpySurface::Calls& calls)
{
    std::vector<std::string> texts;
    for (const std::string& call : CallsStartingWith(calls, "DrawText ")) {
        const size_t open = call.find('"');
        const size_t close = call.find('"', open + 1);
        texts.push_back(call.substr(open + 1, close - open - 1));
    }
    return texts;
}
