/*
 * Routes RTF control words and text to the handlers that store them or append them to the
 * document. A shared table maps a group's first control word to a handler kind, and FindHandler
 * turns that kind into the root itself or an object reached through the header, document or object
 * part. Words handled by the root go through OnControlWord instead, which picks the part by
 * testing the word. Body text is converted with the code page held at that moment, so
 * SetTextCodePage has to be called before the run it applies to.
 */
#include "resource/documents/rtf/model/CRtfFile.h"

#include <array>
#include <new>

#include "GP/IGPDocument.h"

#include "resource/documents/rtf/data/CRtfObjOPicture.h"
#include "resource/documents/rtf/data/CRtfObjOle.h"
#include "resource/documents/rtf/model/CRtfObjDCharText.h"
#include "resource/documents/rtf/model/CRtfObjDInfo.h"
#include "resource/documents/rtf/model/CRtfObjDTextParam.h"
#include "resource/documents/rtf/model/CRtfObjDXmlnsTable.h"
#include "resource/documents/rtf/model/CRtfObjDocument.h"
#include "resource/documents/rtf/model/CRtfObjHCharProperity.h"
#include "resource/documents/rtf/model/CRtfObjHColorTable.h"
#include "resource/documents/rtf/model/CRtfObjHFontTable.h"
#include "resource/documents/rtf/model/CRtfObjHMath.h"
#include "resource/documents/rtf/model/CRtfObjHParaProperity.h"
#include "resource/documents/rtf/model/CRtfObjHRsidTable.h"
#include "resource/documents/rtf/model/CRtfObjHStyleSheet.h"
#include "resource/documents/rtf/model/CRtfObjHeader.h"
#include "resource/documents/rtf/model/CRtfObjObject.h"
#include "resource/documents/rtf/model/CRtfObjProjNumber.h"
#include "resource/documents/rtf/model/RtfElements.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

namespace {

// One handler kind and the words that select it. An initializer_list does not own its elements, so
// a row is for use only while the lambda that declares it runs.
struct RtfDispatchRow
{
    RtfHandlerKind m_kind;
    std::initializer_list<int32_t> m_words;
};

using RtfDispatchTable = std::array<RtfHandlerKind, kRtfWordLast + 1>;

// Filled once, when the first root is made, and shared by every reader.
const RtfDispatchTable& GetRtfDispatchTable()
{
    // The language runs this initialization once, even when several threads make their first root
    // together; after that the table is constant and can be read without a lock.
    static const RtfDispatchTable table = [] {
        const RtfDispatchRow rows[] = {
            {RtfHandlerKind::Root, {kRtfWordRtf}},
            // The font table hands its entries' groups to itself (CRtfObjHFontTable::
            // GetChildHandler): elsewhere a group that begins with "f" is no entry.
            {RtfHandlerKind::FontTable, {kRtfWordFonttbl}},
            {RtfHandlerKind::ColorTable, {kRtfWordColortbl}},
            {RtfHandlerKind::CharProperties, {kRtfWordDefchp}},
            {RtfHandlerKind::ParaProperties, {kRtfWordDefpap}},
            {RtfHandlerKind::StyleSheet,
             {kRtfWordStylesheet, kRtfWordQj, kRtfWordS, kRtfWordCs, kRtfWordDs, kRtfWordTs}},
            {RtfHandlerKind::CharText, {kRtfWordRtlch}},
            {RtfHandlerKind::RsidTable, {kRtfWordRsidtbl}},
            {RtfHandlerKind::Math, {kRtfWordMmathPr}},
            {RtfHandlerKind::Info,
             {kRtfWordInfo, kRtfWordAuthor, kRtfWordOperator, kRtfWordCreatim, kRtfWordRevtim,
              kRtfWordVersion, kRtfWordEdmins, kRtfWordNofpages, kRtfWordNofwords, kRtfWordNofchars,
              kRtfWordCompany, kRtfWordNofcharsws, kRtfWordVern}},
            {RtfHandlerKind::XmlnsTable, {kRtfWordXmlnstbl, kRtfWordXmlns}},
            {RtfHandlerKind::Document, {kRtfWordWgrffmtfilter}},
            {RtfHandlerKind::TextParam, {kRtfWordFtnsep, kRtfWordFtnsepc, kRtfWordAftnsep, kRtfWordAftnsepc}},
            {RtfHandlerKind::Numbering, {kRtfWordPnseclvl, kRtfWordPntxta, kRtfWordPntxtb}},
            {RtfHandlerKind::Picture, {kRtfWordPict}},
            {RtfHandlerKind::Ole, {kRtfWordObject, kRtfWordObjdata}},
        };
        // The braces set every entry to zero, which is None because None is the first enumerator,
        // so a word in no row selects no handler. None must stay first for this to hold.
        RtfDispatchTable filled{};
        // Each word is used directly as an index, so a listed word must lie within 0 to
        // kRtfWordLast. If a word stood in two rows, the later row would win.
        for (const RtfDispatchRow& row : rows)
            for (const int32_t word : row.m_words)
                filled[static_cast<size_t>(word)] = row.m_kind;
        return filled;
    }();
    return table;
}

// The words the root passes to the object part. kRtfWordObjclass has no row in the dispatch table,
// so it selects no handler there, yet as a word given to the root it still reaches that part.
bool IsRtfObjectPartWord(int32_t number)
{
    return number == kRtfWordObject || number == kRtfWordObjclass || number == kRtfWordObjdata;
}

} // namespace

// The parts are allocated separately without throwing, so one can be null while the others exist,
// and each use has to test its part. The table call discards its result: it only builds the table
// ahead of the first lookup.
CRtfFile::CRtfFile()
    : m_header(new (std::nothrow) CRtfObjHeader()), m_object(new (std::nothrow) CRtfObjObject()),
      m_document(new (std::nothrow) CRtfObjDocument())
{
    (void)GetRtfDispatchTable();
}

// Defined here because unique_ptr needs the complete part types to delete them, and the class's
// header only declares those types by name.
CRtfFile::~CRtfFile() = default;

RtfHandlerKind CRtfFile::GetDispatchKind(int32_t number)
{
    // Tested before the cast, in which a negative number would turn into a huge index.
    if (number < 1 || number > kRtfWordLast)
        return RtfHandlerKind::None;
    return GetRtfDispatchTable()[static_cast<size_t>(number)];
}

// Works in two steps: the word gives a kind, and the kind gives the object. For example,
// kRtfWordPict gives Picture, which asks the object part for its picture handler. A null answer
// means either that the word has no row or that the part holding the handler is absent.
CRtfObject* CRtfFile::FindHandler(int32_t number)
{
    CRtfObjHeader* header = m_header.get();
    CRtfObjDocument* document = m_document.get();
    CRtfObjObject* objects = m_object.get();
    // With no default branch, a compiler can warn when a new kind is left out here; the return
    // after the switch covers values outside the enumeration.
    switch (GetDispatchKind(number)) {
    case RtfHandlerKind::None:
        return nullptr;
    case RtfHandlerKind::Root:
        return this;
    case RtfHandlerKind::FontTable:
        return header != nullptr ? header->GetFontTable() : nullptr;
    case RtfHandlerKind::ColorTable:
        return header != nullptr ? header->GetColorTable() : nullptr;
    case RtfHandlerKind::CharProperties:
        return header != nullptr ? header->GetCharProperties() : nullptr;
    case RtfHandlerKind::ParaProperties:
        return header != nullptr ? header->GetParaProperties() : nullptr;
    case RtfHandlerKind::StyleSheet:
        return header != nullptr ? header->GetStyleSheet() : nullptr;
    case RtfHandlerKind::RsidTable:
        return header != nullptr ? header->GetRsidTable() : nullptr;
    case RtfHandlerKind::Math:
        return header != nullptr ? header->GetMath() : nullptr;
    case RtfHandlerKind::CharText:
        return document != nullptr ? document->GetCharText() : nullptr;
    case RtfHandlerKind::Info:
        return document != nullptr ? document->GetInfo() : nullptr;
    case RtfHandlerKind::XmlnsTable:
        return document != nullptr ? document->GetXmlnsTable() : nullptr;
    case RtfHandlerKind::Document:
        return document;
    case RtfHandlerKind::TextParam:
        return document != nullptr ? document->GetTextParam() : nullptr;
    case RtfHandlerKind::Numbering:
        return document != nullptr ? document->GetNumbering() : nullptr;
    case RtfHandlerKind::Picture:
        return objects != nullptr ? objects->GetPicture() : nullptr;
    case RtfHandlerKind::Ole:
        return objects != nullptr ? objects->GetOle() : nullptr;
    }
    return nullptr;
}

void CRtfFile::OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                             bool destination)
{
    // The order of the tests decides who gets a word: the root's own word first, then header
    // words, then object words. Whatever is left goes to the document part, including words that
    // no test here knows.
    if (number == kRtfWordRtf)
        m_version = ParameterOr(parameter, 0);
    else if (CRtfObjHeader::IsHeaderWord(number)) {
        // A header word is dropped when the header part is absent; it does not fall through to the
        // document part. Object words behave the same way below.
        if (m_header)
            m_header->OnControlWord(document, root, number, parameter, destination);
    } else if (IsRtfObjectPartWord(number)) {
        if (m_object)
            m_object->OnControlWord(document, root, number, parameter, destination);
    } else if (m_document) {
        m_document->OnControlWord(document, root, number, parameter, destination);
    }
}

void CRtfFile::OnText(IGPDocument* document, CRtfFile*, const char* text)
{
    // The code page is read for each run, so a font change between two runs affects only the later
    // one.
    AppendRtfConvertedText(document, text, m_textCodePage);
}

void CRtfFile::OnUnicodeText(IGPDocument* document, CRtfFile*, const char* text)
{
    // Appended without the code page, which applies only to the runs that OnText receives.
    AppendRtfTextCopy(document, kGPDocText, text);
}

void CRtfFile::OnSemicolon(IGPDocument* document, CRtfFile*)
{
    AppendRtfTextCopy(document, kGPDocText, ";");
}

CRtfObject* CRtfFile::GetChildHandler(int32_t number)
{
    // Null means that the root offers no handler, which leaves the choice to the dispatch table.
    return CRtfObjDocument::IsFormattingGroupWord(number) ? this : nullptr;
}
