#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BD/IBDXmlNotifier.h"
#include "common/object/RefPtr.h"
#include "resource/forms/factory/CLQQuiFormParser.h"
#include "resource/forms/xml/CQFPXmlSemantic.h"

class CBDXmlParser;
class CBDXmlRobot;
class CLQInterpretRobot;
class IBDPropBag;

// The reader of XML forms: recognises "'Parser=QXV.QFP.Xml" (read from after it) or "<?xml "
// (read from the start) and builds the window as the XML parser reports the elements. The
// first element out of place, control without name or failed creation stops the form with one
// warning on the "forms" channel naming the element; what was built before stays. Counted;
// one parse per fresh instance; the user-interface thread only.
//
// Element codes by the state on top of the stack:
//
//   | top state      | name                   | code                          |
//   | vars (3)       | a data type            | typed variable (5)            |
//   | vars (3)       | another name the table has | control (4)               |
//   | vars (3)       | a name not in the table    | 0, an error                |
//   | calls (6)      | any                    | call (7)                      |
//   | other          | any                    | the table's code, 0 for none  |
class CLQQuiFormParserXml final : public CLQQuiFormParser, public IBDXmlNotifier
{
public:
    enum class Role : uint8_t
    {
        Prototype, // only probes
        Fresh,     // parses one form
    };

    // robot: the XML robot, borrowed from the resource manager, which outlives its readers;
    // a reader without one reads nothing.
    CLQQuiFormParserXml(CLQInterpretRobot* robot, Role role);

    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    bool AcceptName(ICOByteStream* stream, IPAParser** fresh) override;
    // value1: the IQuiWindow to fill (borrowed). Answers null: what was built is in the window.
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    void SetOptions(IBDPropBag* options) override;
    void OnInstruction(const char* target, const char* content) override;
    void OnDoctype(const char* name, IBDStringArray* values) override;
    void OnElementBegin(const char* name, IBDPropBag* attributes) override;
    void OnText(const char* text, int32_t raw) override;
    void OnEmptyElement(const char* name, IBDPropBag* attributes) override;
    void OnElementEnd(const char* name) override;

    // The states of the stack, which are also the element codes of the sections.
    static constexpr int32_t kDocument = 1;
    static constexpr int32_t kWindow = 2;
    static constexpr int32_t kVars = 3;
    static constexpr int32_t kControl = 4;
    static constexpr int32_t kVariable = 5;
    static constexpr int32_t kCalls = 6;
    static constexpr int32_t kCall = 7;

private:
    ~CLQQuiFormParserXml() override;

    struct Entry
    {
        RefPtr<IQXVObject> object; // the window or a control
        int32_t state;
    };

    int32_t CodeOf(const char* name) const;
    bool Allows(int32_t state, int32_t code) const;
    // Runs the action of a control, variable or call element; false for any other code.
    bool Act(int32_t code, const char* name, IBDPropBag* attributes, RefPtr<IQXVObject>* made);
    void Fail(const char* what, const char* name);

    CBDXmlRobot* m_robot; // borrowed; null when the robot given was not an XML robot
    Role m_role;
    std::unique_ptr<CBDXmlParser> m_parser;      // made on the first parse
    RefPtr<IBDPropBag> m_options;                // the XML parser's options, when it gives them
    std::unique_ptr<CQFPXmlSemantic> m_semantic; // per parse
    std::vector<Entry> m_stack;
    int64_t m_elements = 0; // elements reported so far, for the warning
    bool m_warned = false;
};

// The code of an element name in the reader's table (case-sensitive); 0 for none.
int32_t FindXmlFormElement(const char* name);
