#pragma once

#include <cstddef>
#include <string>

// Deterministic, irregular markup of at least size bytes for the reader benchmarks and the
// fuzz seeds.

// A well-formed XML document that both the system's XML grammar and any conforming XML
// reader accept: a declaration, then one root holding nested elements with attributes in
// either quote (values of words, numbers and the predefined references, some empty, some
// ending in a blank), text runs of words, numbers, punctuation and references, comments,
// CDATA sections and processing instructions, laid out with varying indentation and line
// ends. Also in the text: the element count it holds.
std::string MakeXmlDocument(size_t size, size_t* elementCount);
// Tag soup: tags with quoted, unquoted and bare attributes, unclosed and stray tags, text
// with entities, script and style blocks with comments, HTML comments, declarations,
// server-script blocks and stray "<", "</" and "/>".
std::string MakeHtmlText(size_t size);
