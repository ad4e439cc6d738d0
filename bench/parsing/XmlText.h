#pragma once

#include <cstddef>
#include <string>

// Deterministic, irregular XML-like ASCII text of at least size bytes: nested elements
// with attributes in either quote, text runs with numbers, punctuation and entity
// references, comments, CDATA sections, processing instructions and declarations, laid
// out with varying indentation and line ends. Every construct is closed, and the text
// ends in a line end.
std::string MakeXmlText(size_t size);
