#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/model/CRtfWordRecord.h"

class CRtfObjDCharText;
class CRtfObjDInfo;
class CRtfObjDTextParam;
class CRtfObjDXmlnsTable;
class CRtfObjProjNumber;

// The document part of the object model: the body's paragraph and character-formatting
// words (which append elements), the document settings and the format-filter text, and the
// document's tables, each made on first use (null when memory ran out).
class CRtfObjDocument final : public CRtfObject
{
public:
    CRtfObjDocument();
    ~CRtfObjDocument() override;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnText(IGPDocument* document, CRtfFile* root, const char* text) override;

    // "f", "fs", "b", "cb" and "cf" append their elements; other words do nothing.
    void ApplyCharacterWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter);
    // The words whose nested group in the body formats text and keeps the handler of the
    // group around it, so that the text in it is not dropped.
    static bool IsFormattingGroupWord(int32_t number);

    const CRtfWordRecord& GetSettings() const { return m_settings; }
    const std::string& GetFormatFilter() const { return m_formatFilter; }

    CRtfObjDInfo* GetInfo();
    CRtfObjDXmlnsTable* GetXmlnsTable();
    CRtfObjDTextParam* GetTextParam();
    CRtfObjDCharText* GetCharText();
    CRtfObjProjNumber* GetNumbering();

private:
    CRtfWordRecord m_settings;
    std::string m_formatFilter;
    bool m_filterDestination = false;
    bool m_expectFilter = false;
    std::unique_ptr<CRtfObjDInfo> m_info;
    std::unique_ptr<CRtfObjDXmlnsTable> m_namespaces;
    std::unique_ptr<CRtfObjDTextParam> m_textParam;
    std::unique_ptr<CRtfObjDCharText> m_charText;
    std::unique_ptr<CRtfObjProjNumber> m_numbering;
};
