#pragma once

#include <cstdint>

// The element numbers of the HTML form reader; 2 marks a text run of the document model and
// 0 a name the reader does not know.
namespace HtmlElement {
enum : int32_t
{
    kNone = 0,
    kHtml = 1,
    kText = 2,
    kHead = 3,
    kTitle = 4,
    kBase = 5,
    kMeta = 6,
    kStyle = 7,
    kLink = 8,
    kScript = 9,
    kNoscript = 10,
    kBody = 11,
    kA = 12,
    kImg = 13,
    kDiv = 14,
    kSpan = 15,
    kUl = 16,
    kOl = 17,
    kLi = 18,
    kB = 19,
    kEm = 20,
    kDel = 21,
    kIns = 22,
    kI = 23,
    kS = 24,
    kStrong = 25,
    kU = 26,
    kH1 = 27,
    kH6 = 32,
    kCode = 33,
    kP = 34,
    kForm = 35,
    kInput = 36,
    kButton = 37,
    kTable = 38,
    kTr = 39,
    kTd = 40,
    kIframe = 41,
    kFrameset = 42,
    kFrame = 43,
    kNoframes = 44,
    kHr = 45,
    kBr = 46,
    kMap = 47,
    kArea = 48,
    kBlockquote = 49,
};
} // namespace HtmlElement

// What the HTML readers share: the table of element names, matched with their case. The form
// factory owns it and every reader borrows it; it keeps no state of a document.
class CQFPHtmlSemantic
{
public:
    // The element number of the name; 0 for a name not in the table.
    int32_t FindElement(const char* name) const;
    // Whether the element's start tag stays open for content.
    static bool IsContainer(int32_t element);
};
