#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BD/IBDHtmlNotifier.h"
#include "common/object/RefPtr.h"
#include "resource/forms/factory/CLQQuiFormParser.h"
#include "resource/forms/html/CQFPHtmlControl.h"
#include "resource/forms/html/CQFPHtmlDom.h"

class CBDHtmlParser;
class CQFPHtmlSemantic;

// The reader of HTML forms: recognises "<html" or "<!DOCTYPE HTML>" (and any stream named
// ".html" or ".htm"), gives the window a frame whose body is a rich box, and turns the
// elements it knows into controls there as the loose HTML parser reports them. The page's
// document model stays attached to the window under kHtmlDomAttachment. Counted; one parse
// per fresh instance; the user-interface thread only.
class CLQQuiFormParserHtml final : public CLQQuiFormParser, public IBDHtmlNotifier
{
public:
    enum class Role : uint8_t
    {
        Prototype, // only probes
        Fresh,     // parses one form
    };

    // The attachment name of the document model.
    static constexpr char kHtmlDomAttachment[] = "dom@qxv";
    // The most elements open at once; a start tag beyond them is ignored as an unknown one is.
    static constexpr size_t kOpenLimit = 256;

    // semantic: borrowed from the form factory, which outlives its readers.
    CLQQuiFormParserHtml(const CQFPHtmlSemantic* semantic, Role role);

    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    bool AcceptName(ICOByteStream* stream, IPAParser** fresh) override;
    // value1: the IQuiWindow to fill (borrowed); value2: the load's flag, kept and never
    // called through. The page's listener is the window's attachment under
    // kBDHtmlListenerAttachment. Answers null: what was built is in the window.
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    // Declarations say nothing about the page.
    void OnDeclaration(const char* name, IBDPropBag* attributes) override;
    void OnElementBegin(const char* name, IBDPropBag* attributes) override;
    void OnText(const char* text, int32_t raw) override;
    void OnEmptyElement(const char* name, IBDPropBag* attributes) override;
    void OnElementEnd(const char* name) override;

private:
    ~CLQQuiFormParserHtml() override;

    void OpenElement(const char* name, IBDPropBag* attributes, bool mayStayOpen);
    // The innermost open element that is neither "div" nor "span".
    CQFPHtmlDomNode* TextParent() const;
    void CloseInnermost();
    // Ends the elements open above the innermost open table; nothing without one.
    void CloseAboveTable();

    const CQFPHtmlSemantic* m_semantic; // borrowed
    Role m_role;
    std::unique_ptr<CBDHtmlParser> m_parser; // made on the first parse
    RefPtr<CQFPHtmlDom> m_dom;
    std::vector<CQFPHtmlControl> m_stack; // the body first; never empty while parsing
    CQFPHtmlTextState m_state;
};
