/*
 * Handles the words and text of character-text groups in one of two ways, fixed at construction.
 * With recording on, words and text are stored in this object and the document is left untouched;
 * with recording off, they take effect on the document as they arrive. The words "loch", "hich"
 * and "dbch" set a mode that stays in force until another of them comes, so a run is treated
 * according to the last one before it.
 */
#include "resource/documents/rtf/model/CRtfObjDCharText.h"

#include "GP/IGPDocument.h"
#include "resource/documents/rtf/model/CRtfFile.h"
#include "resource/documents/rtf/model/CRtfObjDocument.h"
#include "resource/documents/rtf/model/RtfElements.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

CRtfObjDCharText::CRtfObjDCharText(Recording recording) : m_recording(recording) {}

void CRtfObjDCharText::OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number,
                                     const char* parameter, bool)
{
    // Done before the recording test, so the mode is tracked in both settings.
    switch (number) {
    case kRtfWordLoch:
        m_mode = Mode::Plain;
        break;
    case kRtfWordHich:
        m_mode = Mode::High;
        break;
    case kRtfWordDbch:
        m_mode = Mode::DoubleByte;
        break;
    default:
        break;
    }
    if (m_recording == Recording::On) {
        // A word without a parameter is recorded as 1, so "b" is kept as 1 and "b0" as 0.
        if (number != kRtfWordNone)
            m_words.Set(number, ParameterOr(parameter, 1));
        return;
    }
    switch (number) {
    // Listed so that these words do not reach the default branch, which treats any other word as
    // character formatting and passes it to the document part.
    case kRtfWordLoch:
    case kRtfWordHich:
    case kRtfWordDbch:
    case kRtfWordInsrsid:
    case kRtfWordChftnsep:
    case kRtfWordChftnsepc:
        break;
    case kRtfWordPar:
    case kRtfWordLine:
    case kRtfWordTab:
        AppendRtfTextCopy(document, kGPDocText, RtfBreakText(number));
        break;
    default:
        if (root != nullptr)
            if (CRtfObjDocument* part = root->GetDocumentPart())
                part->ApplyCharacterWord(document, root, number, parameter);
        break;
    }
}

void CRtfObjDCharText::OnText(IGPDocument* document, CRtfFile* root, const char* text)
{
    if (text == nullptr)
        return;
    if (m_recording == Recording::On) {
        m_lastText = text;
        return;
    }
    const int32_t codePage = root != nullptr ? root->GetTextCodePage() : 0;
    switch (m_mode) {
    case Mode::High:
        AppendRtfTextCopy(document, kGPDocHighText, text);
        break;
    case Mode::DoubleByte:
        // Converted even when the code page is 0, unlike a plain run.
        AppendRtfConvertedText(document, text, codePage);
        break;
    case Mode::Plain:
        // Bytes of a document that names no code page stay as they came.
        if (codePage != 0)
            AppendRtfConvertedText(document, text, codePage);
        else
            AppendRtfTextCopy(document, kGPDocText, text);
        break;
    }
}

void CRtfObjDCharText::OnUnicodeText(IGPDocument* document, CRtfFile*, const char* text)
{
    if (text == nullptr)
        return;
    if (m_recording == Recording::On)
        m_lastText = text;
    else
        AppendRtfTextCopy(document, kGPDocText, text);
}

void CRtfObjDCharText::OnSemicolon(IGPDocument* document, CRtfFile*)
{
    // Takes the kind that a run in the current mode would have, so high text is not broken up by
    // an element of another kind.
    if (m_recording == Recording::Off)
        AppendRtfTextCopy(document, m_mode == Mode::High ? kGPDocHighText : kGPDocText, ";");
}

CRtfObject* CRtfObjDCharText::GetChildHandler(int32_t number)
{
    // A recording handler offers itself to no nested group.
    return m_recording == Recording::Off && CRtfObjDocument::IsFormattingGroupWord(number) ? this : nullptr;
}
