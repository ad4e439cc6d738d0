#include "parsing/html/CBDHtmlRobot.h"

#include "LEX/ISyntaxAnalysis.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/html/HtmlStatics.h"

// note [HTML table]
//
// Tokens are grouped by a loose table of 8 states by 9 columns (a tag opener, ">", "</",
// "/>", "=", text, blanks and the end of input) instead of a grammar, so the parser never
// fails: a token with no place is dropped. States: 0 between tags, 1 after an opener, 2
// after "</", 3 in a start tag after its name, 4 after an attribute name, 5 after "=", 6
// in an end tag after its name, 7 in a run of text. A cell is (next state, kind,
// production) with the cell kinds of the loose robot: 1 shift, 2 shift and reduce, 3
// reduce and drop the token, 4 reduce and feed the token again, 6 reduce, drop and go to
// state 0, 0 drop. Productions: 1 an attribute, 2 a start tag, 3 an empty-element tag, 4 a
// run of text, 5 an end tag. A tag closer after an attribute name or after "=" first
// closes that attribute and then the tag (the cell's extra reduction), and is fed again in
// state 3, where it finds nothing left. Cells not listed drop the token; only row 7 sets
// the end-of-input column (the cell after the row).

namespace {

struct LooseCell
{
    int32_t m_state;
    int32_t m_column;
    int32_t m_next;
    int32_t m_kind;
    int32_t m_production;
    int16_t m_extraProduction; // reduction to state 0 after the cell's own; 0 for none
};

const LooseCell kCells[] = {
    {0, 1, 1, 1, 0, 0}, {0, 3, 7, 1, 0, 0}, {0, 4, 2, 0, 0, 0}, {0, 5, 7, 1, 0, 0},
    {0, 6, 7, 1, 0, 0}, {0, 7, 7, 1, 0, 0}, {0, 8, 7, 1, 0, 0},

    {1, 1, 1, 0, 0, 0}, {1, 3, 0, 0, 0, 0}, {1, 4, 1, 0, 0, 0}, {1, 5, 0, 0, 0, 0},
    {1, 6, 1, 0, 0, 0}, {1, 7, 3, 1, 0, 0}, {1, 8, 1, 0, 0, 0},

    {2, 1, 2, 0, 0, 0}, {2, 3, 0, 0, 0, 0}, {2, 4, 2, 0, 0, 0}, {2, 5, 0, 0, 0, 0},
    {2, 6, 2, 0, 0, 0}, {2, 7, 6, 1, 0, 0}, {2, 8, 2, 0, 0, 0},

    {3, 1, 3, 0, 0, 0}, {3, 3, 0, 3, 2, 0}, {3, 4, 3, 0, 0, 0}, {3, 5, 0, 3, 3, 0},
    {3, 6, 3, 0, 0, 0}, {3, 7, 4, 1, 0, 0}, {3, 8, 3, 0, 0, 0},

    {4, 1, 4, 0, 0, 0}, {4, 3, 3, 5, 1, 2}, {4, 4, 4, 0, 0, 0}, {4, 5, 3, 5, 1, 3},
    {4, 6, 5, 0, 0, 0}, {4, 7, 3, 4, 1, 0}, {4, 8, 4, 0, 0, 0},

    {5, 1, 5, 0, 0, 0}, {5, 3, 3, 5, 1, 2}, {5, 4, 5, 0, 0, 0}, {5, 5, 3, 5, 1, 3},
    {5, 6, 5, 0, 0, 0}, {5, 7, 3, 2, 1, 0}, {5, 8, 5, 0, 0, 0},

    {6, 1, 6, 0, 0, 0}, {6, 3, 0, 3, 5, 0}, {6, 4, 6, 0, 0, 0}, {6, 5, 0, 3, 5, 0},
    {6, 6, 6, 0, 0, 0}, {6, 7, 6, 0, 0, 0}, {6, 8, 6, 0, 0, 0},

    {7, 1, 0, 4, 4, 0}, {7, 3, 7, 1, 0, 0}, {7, 4, 0, 4, 4, 0}, {7, 5, 7, 1, 0, 0},
    {7, 6, 7, 1, 0, 0}, {7, 7, 7, 1, 0, 0}, {7, 8, 7, 1, 0, 0}, {7, 9, 0, 6, 4, 0},
};

} // namespace

CBDHtmlRobot::~CBDHtmlRobot()
{
    m_scanner = nullptr; // the shared scanner is the statics' (HtmlStatics.h)
}

void CBDHtmlRobot::BuildScanner()
{
    m_scanner = GetHtmlScanner();
}

void CBDHtmlRobotLoose::BuildAnalysis(ISyntaxAnalysisConflicter*)
{
    m_analysis = CreateSyntaxLooseAnalysis(9, 8);
    if (m_analysis == nullptr)
        return;
    for (const LooseCell& cell : kCells) {
        const int32_t index = m_analysis->SetLooseCell(cell.m_state, cell.m_column, cell.m_next, cell.m_kind,
                                                       cell.m_production);
        if (cell.m_extraProduction != 0)
            m_analysis->SetLooseCellExtra(index, 0, cell.m_extraProduction, 0, 0);
    }
}
