/*
 * Turns HTML tag names into element numbers through one fixed table and tells which numbers stay
 * open for content; neither lookup keeps state between calls.
 */
#include "resource/forms/html/CQFPHtmlSemantic.h"

#include <cstring>

namespace {

struct HtmlElementName
{
    const char* name;
    int32_t number;
};

// No row carries 2, since a text run has no tag name; h2 to h5 take 28 to 31, between kH1 and kH6.
constexpr HtmlElementName kHtmlElementNames[] = {
    {"html", 1},      {"head", 3},   {"title", 4},     {"base", 5},    {"meta", 6},      {"style", 7},
    {"link", 8},      {"script", 9}, {"noscript", 10}, {"body", 11},   {"a", 12},        {"img", 13},
    {"div", 14},      {"span", 15},  {"ul", 16},       {"ol", 17},     {"li", 18},       {"b", 19},
    {"em", 20},       {"del", 21},   {"ins", 22},      {"i", 23},      {"s", 24},        {"strong", 25},
    {"u", 26},        {"h1", 27},    {"h2", 28},       {"h3", 29},     {"h4", 30},       {"h5", 31},
    {"h6", 32},       {"code", 33},  {"p", 34},        {"form", 35},   {"input", 36},    {"button", 37},
    {"table", 38},    {"tr", 39},    {"td", 40},       {"iframe", 41}, {"frameset", 42}, {"frame", 43},
    {"noframes", 44}, {"hr", 45},    {"br", 46},       {"map", 47},    {"area", 48},     {"blockquote", 49},
};

} // namespace

int32_t CQFPHtmlSemantic::FindElement(const char* name) const
{
    for (const HtmlElementName& element : kHtmlElementNames) {
        // The compare is exact, so div gives 14 while DIV falls through to 0, as a null name does.
        if (name != nullptr && std::strcmp(element.name, name) == 0)
            return element.number;
    }
    return HtmlElement::kNone;
}

// Elements that are complete as soon as they are made never take content.
bool CQFPHtmlSemantic::IsContainer(int32_t element)
{
    switch (element) {
    case HtmlElement::kNone:
    case HtmlElement::kText:
    case HtmlElement::kBase:
    case HtmlElement::kMeta:
    case HtmlElement::kLink:
    case HtmlElement::kImg:
    case HtmlElement::kInput:
    case HtmlElement::kHr:
    case HtmlElement::kBr:
    case HtmlElement::kArea:
        return false;
    // A number not listed above counts as a container, so a new element without content needs its
    // own case.
    default:
        return true;
    }
}
