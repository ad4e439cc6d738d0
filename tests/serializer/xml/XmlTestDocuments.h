#pragma once

#include <string>

#include "common/object/RefPtr.h"

class CLQBDXml;
class IBDXml;

// What CLQSerializeXml writes for the document; "<refused>" when Write answers false.
std::string WriteXmlText(IBDXml* document);
// A new document read by CLQSerializeXml from the text; with ignoreBlanks the document is
// given a declaration bag with "IgnoreBlanks" 1 before the reading.
RefPtr<CLQBDXml> ReadXmlText(const std::string& text, bool ignoreBlanks);
// The document's tree as text: per node its depth, name, attributes in order, text and
// instructions, one line each.
std::string DescribeXml(CLQBDXml* document);
