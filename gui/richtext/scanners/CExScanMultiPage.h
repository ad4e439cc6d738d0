#pragma once

#include <cstdint>

#include "gui/richtext/scanners/CExTextScanner.h"

// Flows the text on through the page positions of the pass's page provider: never clips,
// and marks each page change inside a row and each row end with a position element.
class CExScanMultiPage final : public CExTextScanner
{
public:
    CExScanMultiPage() = default;
    ~CExScanMultiPage() override;
    void BeginScan(CExTexter* texter, CEtCalcInfo* pass) override;
    bool ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                     CEtCalcInfo* pass) override;
    void EndRow(CExTexter* texter, CExTextElement* last) override;
    void EndScan(CExTexter* texter, CEtCalcInfo* pass) override;

    CExTextPosition* GetPositionTail() const { return m_positionTail; }
    int32_t GetColumnWidth() const { return m_columnWidth; }

private:
    CEtCalcInfo* m_pass = nullptr;      // borrowed: the pass of the scan
    CExTextPosition* m_first = nullptr; // borrowed: the header of the flow
    int32_t m_rowLeft = 0;
    int32_t m_flowTop = 0;   // the y of the flow's start
    int32_t m_columnTop = 0; // the y of the current part
};
