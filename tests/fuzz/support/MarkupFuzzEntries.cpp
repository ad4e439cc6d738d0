// Hostile text through the XML and HTML parsers and the ABNF reader: any bytes, NULs
// included. Every report carries its name or text, never null; the XML parser ends without
// error or with a syntax error, never a refused reduction; the HTML parser never fails; the
// ABNF reader ends without error, with a syntax error or with a refused reduction, and a
// parser made from what it read runs.
#include "support/MarkupFuzzEntries.h"

#include <memory>
#include <string>

#include "BD/IBDHtmlNotifier.h"
#include "BD/IBDXmlNotifier.h"
#include "parsing/html/CBDHtmlParser.h"
#include "parsing/interpret/CLQBnfReader.h"
#include "parsing/interpret/CLQBnfRobot.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "support/FuzzCheck.h"

namespace {

void CheckText(const char* text, const char* target)
{
    FuzzCheck(text != nullptr, target, "a report without its text");
}

class CheckingXmlNotifier final : public IBDXmlNotifier
{
public:
    void SetOptions(IBDPropBag*) override
    {
        FuzzCheck(false, "xml_parser", "the options operation was called");
    }
    void OnInstruction(const char* target, const char* content) override
    {
        CheckText(target, "xml_parser");
        CheckText(content, "xml_parser");
    }
    void OnDoctype(const char* name, IBDStringArray*) override { CheckText(name, "xml_parser"); }
    void OnElementBegin(const char* name, IBDPropBag*) override { CheckText(name, "xml_parser"); }
    void OnText(const char* text, int32_t raw) override
    {
        CheckText(text, "xml_parser");
        FuzzCheck(raw == 0 || raw == 1, "xml_parser", "a raw flag other than 0 and 1");
    }
    void OnEmptyElement(const char* name, IBDPropBag*) override { CheckText(name, "xml_parser"); }
    void OnElementEnd(const char* name) override { CheckText(name, "xml_parser"); }
};

class CheckingHtmlNotifier final : public IBDHtmlNotifier
{
public:
    void OnDeclaration(const char* name, IBDPropBag*) override { CheckText(name, "html_parser"); }
    void OnElementBegin(const char* name, IBDPropBag*) override { CheckText(name, "html_parser"); }
    void OnText(const char* text, int32_t raw) override
    {
        CheckText(text, "html_parser");
        FuzzCheck(raw == 0, "html_parser", "a raw text");
    }
    void OnEmptyElement(const char* name, IBDPropBag*) override { CheckText(name, "html_parser"); }
    void OnElementEnd(const char* name) override { CheckText(name, "html_parser"); }
};

} // namespace

int FuzzXmlParser(const uint8_t* data, size_t size)
{
    static CBDXmlRobot robot; // built once: its scanner and tables are the costly part
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckingXmlNotifier notifier;
    CBDXmlParser parser(nullptr, &robot, &notifier);
    (void)parser.StartText(text.c_str(), static_cast<int32_t>(text.size()));
    const SyntaxError error = parser.Stop(SyntaxEnd::Final);
    FuzzCheck(error == SyntaxError::None || error == SyntaxError::Syntax, "xml_parser",
              "a refused reduction");
    return 0;
}

int FuzzHtmlParser(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckingHtmlNotifier notifier;
    CBDHtmlParser parser(nullptr, 1, &notifier);
    (void)parser.StartText(text.c_str(), static_cast<int32_t>(text.size()));
    FuzzCheck(parser.Stop(SyntaxEnd::Final) == SyntaxError::None, "html_parser", "the loose robot failed");
    return 0;
}

namespace {

// Feeds every token on with value 0.
class FeedingDriver final : public CLQInterpretBase
{
public:
    using CLQInterpretBase::CLQInterpretBase;
    using CLQInterpretBase::PutToken;

    bool PutToken(int32_t token, const char*, int32_t) override
    {
        PutToken(token, 0);
        return true;
    }
};

} // namespace

int FuzzAbnfReader(const uint8_t* data, size_t size)
{
    static CLQBnfRobotAugmented robot; // built once, as the parser factory's
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<CLQBnfRobotOutput> output;
    {
        CLQBnfAugmented reader(&robot);
        (void)reader.StartText(text.c_str(), static_cast<int32_t>(text.size()));
        const SyntaxError error = reader.Stop(SyntaxEnd::Final);
        FuzzCheck(error == SyntaxError::None || error == SyntaxError::Syntax || error == SyntaxError::Refused,
                  "abnf_reader", "an error of neither the input nor a rule");
        output = reader.TakeOutput();
    }
    if (output) {
        FeedingDriver parser(output.get());
        (void)parser.StartText(text.c_str(), static_cast<int32_t>(text.size()));
        (void)parser.Stop(SyntaxEnd::Final);
    }
    return 0;
}
