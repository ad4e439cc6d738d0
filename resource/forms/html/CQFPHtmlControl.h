#pragma once

#include <string>

class CQFPHtmlDomNode;

// One open element on the HTML reader's stack: its node (owned by the document) and its tag
// name as written, which end tags are matched against.
struct CQFPHtmlControl
{
    CQFPHtmlDomNode* node;
    std::string name;
};
