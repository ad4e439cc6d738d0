#pragma once

#include <cstdint>
#include <string>

#include "parsing/interpret/CLQInterpretBase.h"

class CBDXmlRobot;
class IBDXml;
class IBDXmlNotifier;

// Reads XML text over an XML robot and reports what it finds, in document order, to a
// document receiver and a notifier (either may be null): start and end tags, empty
// elements, character data and CDATA sections, instructions and the document type. It
// builds no tree of its own and never reports comments (inside an instruction they are its
// text), the XML declaration or a document type's internal subset. References stay as
// written, but for an attribute value's character references, which are the characters
// they name, as its literal tabs and line breaks are spaces. A text the grammar refuses
// stops the reports where it fails, with the driver's syntax error (GetSyntaxError, Stop)
// set to Syntax; so does a scan that fails, a NUL byte, or input that ends inside a token.
// Start it with StartText or StartStream, then Stop. Receivers are borrowed and must
// outlive the parser.
class CBDXmlParser final : public CLQInterpretBase
{
public:
    CBDXmlParser(IBDXml* document, CBDXmlRobot* robot, IBDXmlNotifier* notifier);
    ~CBDXmlParser() override = default;

    using CLQInterpretBase::PutToken;
    // Hands the token to the grammar as what it is where it stands (see note [XML token
    // places] in the .cpp): structural tokens without a value, comments nowhere, every
    // other token with a copy of its text. Always true.
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    // The scan failed, or the input ended inside a token: the parse stops with a syntax
    // error, so that what came before is never taken for a whole document.
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override;
    // Most nodes the robot frees hold no value any more (a rule took it, or the token never
    // had one): those go without the value freer.
    void OnFreeNode(ISyntaxTree* tree, CSyntaxTreeNode* node, uintptr_t value1, uintptr_t value2) override;
    // Runs the rule of the production id.
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

protected:
    // Hands on what is held back, and makes ready for another input.
    void OnInputEnd() override;

private:
    // Where the scanned token stands; see note [XML token places].
    enum class Place : uint8_t
    {
        Content,     // between tags
        Markup,      // in a tag, declaration or document type line, outside quotes
        Quoted,      // in a quoted value of markup
        Target,      // after "<?": the instruction's target
        Instruction, // the instruction's content, up to "?>"
        Declaration, // after "<?xml": a declaration, or an instruction whose target begins so
        Subset,      // a document type's internal subset, skipped
        SubsetEnd,   // after the subset's "]", before the line's ">"
    };

    // What ends a run of character data.
    enum class RunEnd : uint8_t
    {
        Token, // a token the grammar takes after it
        Stop,  // the end of the input, a scan failure or a NUL
    };

    void PutInContent(int32_t token, const char* text, int32_t length);
    void PutInMarkup(int32_t token, const char* text, int32_t length);
    void PutInQuoted(int32_t token, const char* text, int32_t length);
    void PutInTarget(int32_t token, const char* text, int32_t length);
    void PutInInstruction(int32_t token, const char* text, int32_t length);
    void PutInDeclaration(int32_t token, const char* text, int32_t length);
    void PutInSubset(int32_t token, const char* text, int32_t length);
    void PutInSubsetEnd(int32_t token, const char* text, int32_t length);
    // Hands the token to the grammar: structural tokens without a value, others with text.
    void Feed(int32_t token, const char* text, int32_t length);
    // Content, Quoted and Instruction: adds a token's text to the run of character data; see
    // note [XML text runs] in the .cpp.
    void AddToRun(const char* text, int32_t length);
    // Quoted, in an attribute value: adds a blank run as spaces, or a reference as the
    // character it names when it names one.
    void AddValueBlanks(const char* text, int32_t length);
    void AddValueReference(const char* text, int32_t length);
    // Hands the run on as one token: words as character data, blanks alone as one blank
    // token, unless they stand before a token in Content, where the grammar drops them.
    void FeedRun(RunEnd end);
    // Hands the joined name on as one name token, when there is one.
    void FeedHeldName();
    void EnterMarkup(bool doctype);

    IBDXml* m_document;         // borrowed, may be null
    IBDXmlNotifier* m_notifier; // borrowed, may be null
    // Whether anyone hears the reports: without receivers (a text's colouring) the grammar
    // takes the tokens without their texts and runs no rule, for its verdict alone.
    const bool m_reports;
    Place m_place = Place::Content;
    char m_quote = 0;             // Quoted: the value's delimiter; Subset: a literal's, or 0
    bool m_doctype = false;       // Markup is a document type line
    bool m_inDeclaration = false; // Subset: inside one of its declarations
    std::string m_heldName;       // Markup, Target, Declaration: the name joined so far
    bool m_heldQuestion = false;  // Instruction: the "?" of a "<?" not handed on yet
    bool m_quoteHeld = false;     // Quoted: the opening quote not handed on yet
    std::string m_run;            // Content, Quoted, Instruction: text not handed on yet
    bool m_runHasWords = false;   // the run holds more than blanks
};
