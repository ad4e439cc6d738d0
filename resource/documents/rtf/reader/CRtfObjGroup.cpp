/*
 * Tracks what one open group needs while its control words arrive. The first word picks the
 * handler, and later words go to that same handler. The Unicode skip count and the font are
 * updated along the way, so that the text that follows can use them.
 */
#include "resource/documents/rtf/reader/CRtfObjGroup.h"

#include <algorithm>

#include "resource/documents/rtf/model/CRtfFile.h"
#include "resource/documents/rtf/model/CRtfObjDCharText.h"
#include "resource/documents/rtf/model/CRtfObjDocument.h"
#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjGroup::OnControlWord(IGPDocument* document, CRtfFile* root, CRtfObject* below, int32_t number,
                                 const char* parameter, bool destination)
{
    // A missing parameter gives 1, and a negative one is raised to 0.
    if (number == kRtfWordUc)
        m_unicodeSkip = std::max(CRtfObject::ParameterOr(parameter, 1), 0);
    if (m_wordCount > 0) {
        if (number != kRtfWordUc && m_handler != nullptr)
            m_handler->OnControlWord(document, root, number, parameter, destination);
    } else {
        CRtfObject* handler = below != nullptr ? below->GetChildHandler(number) : nullptr;
        if (handler == nullptr && root != nullptr)
            handler = root->FindHandler(number);
        m_handler = handler;
        if (handler != nullptr) {
            handler->Begin(number, parameter, destination);
            handler->OnControlWord(document, root, number, parameter, destination);
        }
    }
    // Text that reaches the document follows its font: "f" in the body or in character
    // text, not in the font table or a style, and "plain" goes back to the default font.
    if (m_handler != nullptr && root != nullptr &&
        (m_handler == root ||
         (root->GetDocumentPart() != nullptr && m_handler == root->GetDocumentPart()->GetCharText()))) {
        // The test above sees the handler just chosen, so even a group's first word can change its
        // font.
        if (number == kRtfWordF)
            m_font = CRtfObject::ParameterOr(parameter, 0);
        else if (number == kRtfWordPlain)
            m_font = -1;
    }
    // Stopping at the limit keeps the count above 0, so no later word chooses a handler again.
    if (m_wordCount < INT32_MAX)
        ++m_wordCount;
}
