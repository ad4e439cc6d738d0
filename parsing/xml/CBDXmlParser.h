#pragma once

#include <cstdint>

#include "parsing/interpret/CLQInterpretBase.h"

class CBDXmlRobot;
class IBDXml;
class IBDXmlNotifier;

// Reads XML text over an XML robot and reports what it finds, in document order, to a
// document receiver and a notifier (either may be null): start and end tags, empty
// elements, character data and CDATA sections, instructions and the document type. It
// builds no tree of its own, decodes no references and never reports comments or the XML
// declaration. A text the grammar refuses stops the reports where it fails, with the
// driver's syntax error (GetSyntaxError, Stop) set to Syntax. Start it with StartText or
// StartStream, then Stop. Receivers are borrowed and must outlive the parser.
class CBDXmlParser final : public CLQInterpretBase
{
public:
    CBDXmlParser(IBDXml* document, CBDXmlRobot* robot, IBDXmlNotifier* notifier);
    ~CBDXmlParser() override = default;

    using CLQInterpretBase::PutToken;
    // Structural tokens go to the grammar without a value, comments nowhere, every other
    // token with a copy of its text. Always true.
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    // Runs the rule of the production id.
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

private:
    IBDXml* m_document;         // borrowed, may be null
    IBDXmlNotifier* m_notifier; // borrowed, may be null
};
