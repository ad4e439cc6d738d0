#include <cstdint>
#include <new>

#include "GP/IGPBitmap.h"
#include "GP/IGPDocument.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/CExCharacterBlocks.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"

// A UTF-8 lead byte takes only the continuation bytes (0x80-0xBF) that follow it before
// the terminator; a sequence of up to four bytes becomes one word. A byte that starts no
// complete sequence (a stray continuation byte, a lead byte cut short, 0xF8-0xFF) is a
// word of that byte alone. Every byte of the text so lands in exactly one word, and the
// plain text of the words gives the input back byte for byte.

namespace {

// The length of the UTF-8 sequence that starts at text, 1 when it is not complete.
int SequenceLength(const unsigned char* text)
{
    const unsigned char lead = text[0];
    int needed = 0;
    if (lead >= 0xC0 && lead <= 0xDF)
        needed = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        needed = 2;
    else if (lead >= 0xF0 && lead <= 0xF7)
        needed = 3;
    for (int i = 1; i <= needed; ++i) {
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 1;
    }
    return needed + 1;
}

} // namespace

void CExTexter::AppendText(const char* text, uint32_t flag)
{
    if (text != nullptr)
        AppendTextElements(nullptr, text, this, nullptr, flag);
}

CSGPEntity* CExTexter::MakeLineFeed(CSGPEntity* paragraphHint)
{
    if (!IsRich())
        return new (std::nothrow) CExTextLfNormal();
    if (IsSingleLine())
        return new (std::nothrow) CExTextLfRich(nullptr);
    CSGPEntity* start = paragraphHint;
    if (start == nullptr) {
        start = GetTail();
    } else if (auto* hint = dynamic_cast<CExTextElement*>(start);
               hint != nullptr && hint->HasTrait(kExTraitParagraphHeader) && !IsLast(start)) {
        start = start->GetNext();
    }
    CExTextRowHeaderRichEx* model = nullptr;
    for (CSGPEntity* at = start; !IsTerminator(at); at = at->GetPrevious()) {
        auto* element = dynamic_cast<CExTextElement*>(at);
        if (element != nullptr && element->HasTrait(kExTraitParagraphHeader)) {
            model = dynamic_cast<CExTextRowHeaderRichEx*>(element);
            break;
        }
    }
    return new (std::nothrow) CExTextLfRich(model);
}

CSGPEntity* CExTexter::AppendTextElements(CSGPEntity* insertion, const char* text, CSGPEntityList* target,
                                          CSGPEntity* paragraphHint, uint32_t)
{
    if (text == nullptr || text[0] == '\0' || IsInputRefused())
        return nullptr;
    if (target == nullptr)
        target = this;
    CSGPEntity* position = insertion;
    CSGPEntity* first = nullptr;
    CSGPEntity* last = nullptr;
    const char prefix = GetPrefix();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const CExCharacterBlocks::Run characters; // one lock for a block's worth of them
    while (*bytes != 0) {
        const char byte = static_cast<char>(*bytes);
        int taken = 1;
        CSGPEntity* element = nullptr;
        if (prefix != 0 && byte == prefix) {
            element = new (std::nothrow) CExTextWordPrefix(prefix);
        } else {
            switch (byte) {
            case '\t':
                element = new (std::nothrow) CExTextWordTab();
                break;
            case '\n':
                element = MakeLineFeed(paragraphHint);
                break;
            case '\r':
                element = new (std::nothrow) CExTextWordCr();
                break;
            case ' ':
                element = new (std::nothrow) CExTextWordBlank();
                break;
            default:
                taken = SequenceLength(bytes);
                element = new (std::nothrow) CExTextWord(reinterpret_cast<const char*>(bytes), taken);
                break;
            }
        }
        if (element != nullptr) {
            target->Insert(element, position);
            position = element;
            last = element;
            if (first == nullptr)
                first = element;
        }
        bytes += taken;
    }
    // Only the texter's own list changed and is coloured (see note [colouring a text]); a
    // command that built its elements elsewhere reports the change once they are in.
    if (target == this) {
        MarkModified(1);
        if (first != nullptr)
            RecolourAppended(first, last);
    }
    return last;
}

void CExTexter::AddValueList(IGPDocument* document, uint32_t flag)
{
    AppendValueList(nullptr, document, flag);
}

void CExTexter::AppendValueList(CSGPEntity* insertion, IGPDocument* document, uint32_t flag)
{
    if (document == nullptr)
        return;
    // Each element goes after the one before it, so the document keeps its order also
    // when it is inserted in the middle.
    CSGPEntity* position = insertion;
    const auto place = [this, &position](CSGPEntity* element) {
        if (element == nullptr)
            return;
        Insert(element, position);
        if (position != nullptr)
            position = element;
    };
    document->MoveFirst();
    while (!document->IsEnd()) {
        const tagGPDocElement* item = document->GetCurrent();
        if (item == nullptr)
            break;
        const uintptr_t value = item->m_value;
        const auto* text = reinterpret_cast<const char*>(value);
        const auto low = static_cast<uint8_t>(value);
        switch (item->m_type) {
        case kGPDocFontFace:
            if (text != nullptr)
                place(new (std::nothrow) CExFontFace(text));
            break;
        case kGPDocFontSize:
            place(new (std::nothrow) CExFontSize(low));
            break;
        case kGPDocBold:
            place(new (std::nothrow) CExFontBold(low));
            break;
        case kGPDocBackColor:
            place(new (std::nothrow) CExFontColorBack(static_cast<uint32_t>(value), false));
            break;
        case kGPDocTextColor:
            place(new (std::nothrow) CExFontColorText(static_cast<uint32_t>(value)));
            break;
        case kGPDocFu:
            place(new (std::nothrow) CExFontUnderline(static_cast<int8_t>(low)));
            break;
        case kGPDocText:
            if (CSGPEntity* last = AppendTextElements(position, text, this, nullptr, flag);
                last != nullptr && position != nullptr)
                position = last;
            break;
        case kGPDocHighText:
            if (text != nullptr && text[0] != '\0' && !IsInputRefused()) {
                for (const char* at = text; *at != '\0'; ++at)
                    place(new (std::nothrow) CExTextHiChar(static_cast<uint8_t>(*at)));
                OnContentChanged();
            }
            break;
        case kGPDocPicture:
            if (value != 0)
                place(new (std::nothrow)
                          CExTextImage(reinterpret_cast<IGPBitmap*>(value), false, true, true));
            break;
        default:
            break;
        }
        document->MoveNext();
    }
}
