#pragma once

#include <cstddef>
#include <cstdint>

// The bodies of the XML and HTML parser fuzz targets, under names of their own so that the
// native tests can link both beside other entry points and sweep them with mutated
// documents (tests/parsing/xml/MarkupFuzzSweepTest.cpp).
int FuzzXmlParser(const uint8_t* data, size_t size);
int FuzzHtmlParser(const uint8_t* data, size_t size);
// The ABNF reader over the bytes, then a parser made from what it read over the same bytes.
int FuzzAbnfReader(const uint8_t* data, size_t size);
