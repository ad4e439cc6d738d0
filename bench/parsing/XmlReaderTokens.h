#pragma once

#include <cstddef>

#include "bench/parsing/XmlTokens.h"

// The token set of the XML reader's grammar scanner has the token ids of XmlTokens.h;
// XmlReaderTokens.l holds it for flex. Scans size bytes of text with that flex scanner;
// buffer holds the text followed by two NUL bytes, as flex's in-place scanning wants.
TokenTally FlexScanXmlReader(char* buffer, size_t size);
