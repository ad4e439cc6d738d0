/*
 * Renders the callbacks of XML and HTML parsing as text, so that a whole parse can be compared
 * with a list of expected strings. The recorders append to a vector that their creator owns, and
 * BagText and ListText write out the bag and list arguments during the call. A notifier and a
 * document built on the same vector interleave their lines in call order, told apart by the
 * prefixes "note" and "doc". The lines are copies, so the log does not depend on a callback's
 * arguments staying alive.
 */
#pragma once

#include <string>
#include <vector>

#include "BD/IBDHtmlNotifier.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDXml.h"
#include "BD/IBDXmlNotifier.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/CLQDataObjectImpl.h"

// Recording receivers of the markup parsers. Each report becomes one line of a log shared
// by the receivers of a parse: "<who> <what> <name or text> <bag or list>", where a bag is
// written "{a=1,b=2}" (names in insertion order), a list "[x,y]", and a missing one "-".

inline std::string BagText(IBDPropBag* bag)
{
    // A missing bag gives "-" while an empty one gives "{}", so the log keeps the two cases apart.
    if (bag == nullptr)
        return "-";
    std::string text = "{";
    IQXVObjectIterator* names = bag->CreateOrderedIterator();
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const char* name = static_cast<const char*>(names->GetCurrent());
        // The text already holds "{", so a size above 1 means that an entry was written and a
        // comma is due: a=1 and b=2 grow it to "{a=1" and then "{a=1,b=2". GetString must give a
        // non-null pointer here, because its result is appended as a C string.
        text += (text.size() > 1 ? "," : "") + std::string(name) + "=" + bag->GetString(name);
    }
    // The iterator is a raw pointer that has to be released here; the names are already copied
    // into the text.
    names->Destroy();
    return text + "}";
}

inline std::string ListText(IBDStringArray* list)
{
    if (list == nullptr)
        return "-";
    std::string text = "[";
    // The index decides on the comma, not the text so far, so an empty first item still gets its
    // separator: "" and "y" give "[,y]".
    for (int i = 0; i < list->GetCount(); ++i)
        text += (i > 0 ? "," : "") + std::string(list->GetAt(i));
    return text + "]";
}

class RecordingXmlNotifier final : public IBDXmlNotifier
{
public:
    explicit RecordingXmlNotifier(std::vector<std::string>& log) : m_log(log) {}

    // Just the call is logged; the contents of the bag do not reach the log.
    void SetOptions(IBDPropBag*) override { m_log.push_back("note options"); }
    void OnInstruction(const char* target, const char* content) override
    {
        m_log.push_back("note pi " + std::string(target) + " " + content);
    }
    void OnDoctype(const char* name, IBDStringArray* values) override
    {
        m_log.push_back("note doctype " + std::string(name) + " " + ListText(values));
    }
    void OnElementBegin(const char* name, IBDPropBag* attributes) override
    {
        m_log.push_back("note begin " + std::string(name) + " " + BagText(attributes));
    }
    // The raw value follows the text as a decimal number after one blank. Blanks inside the text
    // are kept, so "x " with 0 becomes "note text x  0", with two blanks before the number.
    void OnText(const char* text, int32_t raw) override
    {
        m_log.push_back("note text " + std::string(text) + " " + std::to_string(raw));
    }
    void OnEmptyElement(const char* name, IBDPropBag* attributes) override
    {
        m_log.push_back("note empty " + std::string(name) + " " + BagText(attributes));
    }
    void OnElementEnd(const char* name) override { m_log.push_back("note end " + std::string(name)); }

private:
    // A reference, not a copy: the vector must outlive the recorder.
    std::vector<std::string>& m_log;
};

// A document that records its building operations and answers the others with nothing.
class RecordingXmlDocument final : public CLQDataObjectImpl<IBDXml>
{
public:
    explicit RecordingXmlDocument(std::vector<std::string>& log) : CLQDataObjectImpl(1), m_log(log) {}

    const char* GetTypeName() override { return "IBDXml"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    IBDPropBag* GetDeclaration() override { return nullptr; }
    void SetDeclaration(IBDPropBag*) override {}
    IBDStringArray* GetInstructions(CLQBDXmlNode*, const char*) override { return nullptr; }
    IBDStringArray* GetRootInstructions(const char*) override { return nullptr; }
    IQXVObject* GetDocumentObject(const char*) override { return nullptr; }
    CLQBDXmlNode* GetFirstNode() override { return nullptr; }
    void AddNode(const char* name, IBDPropBag* attributes) override
    {
        m_log.push_back("doc empty " + std::string(name) + " " + BagText(attributes));
    }
    // Building through NewNode yields null and leaves no line in the log; the recorded operations
    // are the ones that take names and text directly.
    CLQBDXmlNode* NewNode(const char*, CLQBDXmlNode*) override { return nullptr; }
    const char* GetNodeName(CLQBDXmlNode*) override { return ""; }
    void SetNodeName(CLQBDXmlNode*, const char*) override {}
    const char* GetNodeText(CLQBDXmlNode*) override { return ""; }
    void SetNodeText(CLQBDXmlNode*, const char*) override {}
    void FreeNode(CLQBDXmlNode*) override {}
    bool IsNodeEmpty(CLQBDXmlNode*) override { return true; }
    IBDPropBag* GetNodeAttributes(CLQBDXmlNode*) override { return nullptr; }
    void SetNodeAttribute(CLQBDXmlNode*, const char*, const char*) override {}
    void RemoveNodeAttribute(CLQBDXmlNode*, const char*) override {}
    void Clear() override {}
    void SetCurrentNode(CLQBDXmlNode*) override {}
    void BeginNode(const char* name, IBDPropBag* attributes) override
    {
        m_log.push_back("doc begin " + std::string(name) + " " + BagText(attributes));
    }
    void AddText(const char* text, int32_t raw) override
    {
        m_log.push_back("doc text " + std::string(text) + " " + std::to_string(raw));
    }
    void AddInstruction(const char* target, const char* text) override
    {
        m_log.push_back("doc pi " + std::string(target) + " " + text);
    }
    // The object is logged through a checked cast, so a null object or one that is not a string
    // array ends the line with "-", while a list of r and SYSTEM ends it with "[r,SYSTEM]".
    void SetDocumentObject(const char* name, IQXVObject* object) override
    {
        m_log.push_back("doc object " + std::string(name) + " " +
                        ListText(dynamic_cast<IBDStringArray*>(object)));
    }
    void EndNode(const char* name) override { m_log.push_back("doc end " + std::string(name)); }
    IQXVObjectIterator* CreateChildIterator(CLQBDXmlNode*) override { return nullptr; }
    IQXVObjectIterator* GetInstructionTargets(CLQBDXmlNode*) override { return nullptr; }
    IQXVObjectIterator* GetRootInstructionTargets() override { return nullptr; }

private:
    std::vector<std::string>& m_log;
};

// Its lines carry no prefix: an empty element a with the attribute x=1 is logged as "empty a
// {x=1}".
class RecordingHtmlNotifier final : public IBDHtmlNotifier
{
public:
    explicit RecordingHtmlNotifier(std::vector<std::string>& log) : m_log(log) {}

    void OnDeclaration(const char* name, IBDPropBag* attributes) override
    {
        m_log.push_back("declaration " + std::string(name) + " " + BagText(attributes));
    }
    void OnElementBegin(const char* name, IBDPropBag* attributes) override
    {
        m_log.push_back("begin " + std::string(name) + " " + BagText(attributes));
    }
    void OnText(const char* text, int32_t raw) override
    {
        m_log.push_back("text " + std::string(text) + " " + std::to_string(raw));
    }
    void OnEmptyElement(const char* name, IBDPropBag* attributes) override
    {
        m_log.push_back("empty " + std::string(name) + " " + BagText(attributes));
    }
    void OnElementEnd(const char* name) override { m_log.push_back("end " + std::string(name)); }

private:
    std::vector<std::string>& m_log;
};
