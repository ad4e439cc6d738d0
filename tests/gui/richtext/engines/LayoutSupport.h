#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GP/IGPTextPageProvider.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/support/PassDoubles.h"

class CExTextMultiLine;
class CExTextRowNormal;
class CExTextRows;
class CExTextRowHeader;

// Pages of a fixed height, each 1000 px below the one before, at x 0; logs its calls.
class FixedPages final : public IGPTextPageProvider
{
public:
    int32_t GetPageWidth() override { return pageWidth; }
    int32_t GetPageHeight() override { return pageHeight; }
    void PlaceNextPage(int32_t* x, int32_t* y, int32_t* out) override;
    void Begin() override { calls.emplace_back("begin"); }
    void End() override { calls.emplace_back("end"); }
    void NextPage() override { calls.emplace_back("page"); }
    void NextColumn() override { calls.emplace_back("column"); }
    void NewRow() override {}

    int32_t pageWidth = 700;
    int32_t pageHeight = 39;
    int32_t step = 1000;
    int32_t placed = 0;
    std::vector<std::string> calls;
};

// A texter in the spy's metrics (7 x 13 per character, "..." 21 wide), laid out through the
// texter's own layout and drawn with a draw record the fixture builds and no painter.
class LayoutFixture
{
public:
    explicit LayoutFixture(bool rich = true, bool singleLine = false);

    CExTexter& Texter() { return *texter; }
    // The first row header, for scan mode and alignment.
    CExTextRowHeader* Header();
    void Append(const char* text) { texter->AppendText(text, 0); }
    void Layout(int32_t width, uint32_t height = CExTextLayoutRequest::kUnlimitedHeight);
    CExTextMultiLine* Engine();
    CExTextRows* Rows();
    // The rows in order, head row first, pages left out.
    std::vector<CExTextRowNormal*> RowList();
    // A row's elements: characters as themselves, "|" a line feed, "/" an automatic line
    // feed, "~" an ellipsis, "^" a row ellipsis, "#" a number, "L" a laster, "P" a page feed.
    std::string RowText(CExTextRowNormal* row);
    std::vector<std::string> RowTexts();
    size_t CountElements();
    // Draws into the rectangle; answers the texts output ("x,y text").
    std::vector<std::string> Draw(const CGPRect& rect, uint8_t horizontalAlign = 0);

    PassSurface surface;
    CExTextLayoutRequest request;
    CExTextScaleRecord scale;
    std::unique_ptr<CExTexter> texter;
    CGPFont4Edit drawFont;
};
