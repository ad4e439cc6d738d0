#pragma once

#include <cstdint>
#include <memory>

#include "resource/documents/rtf/model/CRtfObject.h"

class CRtfObjDocument;
class CRtfObjHeader;
class CRtfObjObject;

// The handler a group's first control word selects when the group around it offers none.
enum class RtfHandlerKind : uint8_t
{
    None,
    Root,
    FontTable,
    ColorTable,
    CharProperties,
    ParaProperties,
    StyleSheet,
    CharText,
    RsidTable,
    Math,
    Info,
    XmlnsTable,
    Document,
    TextParam,
    Numbering,
    Picture,
    Ole,
};

// The root of the RTF object model: the version, and the header, object and document parts
// with their tables. As the handler of the "rtf" group it converts the body's text runs from
// the code page in force (the "chs" code page when the document names none) and appends
// them, and passes each word to the part it belongs to.
class CRtfFile final : public CRtfObject
{
public:
    CRtfFile();
    ~CRtfFile() override;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnText(IGPDocument* document, CRtfFile* root, const char* text) override;
    // The body's Unicode characters are appended as text runs of their own.
    bool TakesUnicodeText() const override { return true; }
    void OnUnicodeText(IGPDocument* document, CRtfFile* root, const char* text) override;
    // A semicolon of the body is text: it is appended as a text run of its own.
    void OnSemicolon(IGPDocument* document, CRtfFile* root) override;
    // A formatting group nested in the body keeps the root as its handler.
    CRtfObject* GetChildHandler(int32_t number) override;

    // The dispatch table's kind for a group's first control word (None outside 1 to kRtfWordLast).
    static RtfHandlerKind GetDispatchKind(int32_t number);
    // The handler the dispatch table names for the word (borrowed), or null.
    CRtfObject* FindHandler(int32_t number);

    int32_t GetVersion() const { return m_version; }
    // The code page of the text runs that follow (CRtfObjHeader::FindTextCodePage), which
    // the reader sets from the font in force before it hands a run on; 0 names none.
    int32_t GetTextCodePage() const { return m_textCodePage; }
    void SetTextCodePage(int32_t codePage) { m_textCodePage = codePage; }
    // Null only when memory ran out when the root was made.
    CRtfObjHeader* GetHeader() { return m_header.get(); }
    CRtfObjObject* GetObjectPart() { return m_object.get(); }
    CRtfObjDocument* GetDocumentPart() { return m_document.get(); }

private:
    int32_t m_version = 0;
    int32_t m_textCodePage = 0;
    std::unique_ptr<CRtfObjHeader> m_header;
    std::unique_ptr<CRtfObjObject> m_object;
    std::unique_ptr<CRtfObjDocument> m_document;
};
