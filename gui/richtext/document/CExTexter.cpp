#include "gui/richtext/document/CExTexter.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>

#include "GP/IGPDocumentSaver.h"
#include "GP/IGPWidget2.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/text/CLQString.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/IExSeatObjectSink.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CExEditorMultiLine.h"
#include "gui/richtext/editor/CExEditorSingleLine.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/engines/CExTextSingleLine.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// note [plain text]
// A string grows by a fixed step, so the plain text of a long texter is gathered in a
// buffer that doubles and then copied into the caller's string once. An element of the
// character kind (36: words, blank, tab, carriage return, line feeds) stands for its value:
// a character code, or for a word a pointer to its bytes; every other element gives its
// own plain-text form (CSGPEntity::AppendText). Nearly every element of a text is a word or
// a blank, so those two classes are recognised by their exact type and read without a
// virtual call; a word keeps its length beside its bytes.

namespace {

constexpr uint16_t kNewTexterOptions =
    0x0001 | CExTexter::kOptionReturnMarks | CExTexter::kOptionPrefixActive;
constexpr int kHeaderBufferSize = 1024;
// Room for the plain-text form of an element that is no character.
constexpr int kPieceRoom = 64;
// A character element's value: its code up to here, else a pointer to a word's bytes.
constexpr uintptr_t kLastCharacterCode = 0xff;
constexpr size_t kLongestWord = 4;

// The buffer of note [plain text]. It keeps room for a whole word past what is written,
// so a word's four bytes go in with one copy and the write moves on by its length. It
// grows by realloc, which moves a large block by remapping its pages rather than copying
// and touches no page before it is written. Once memory ran out it takes nothing more.
class PlainText
{
public:
    PlainText() = default;
    PlainText(const PlainText&) = delete;
    PlainText& operator=(const PlainText&) = delete;
    ~PlainText() { std::free(m_bytes); }

    void AppendByte(char byte)
    {
        if (MakeRoom(1))
            m_bytes[m_used++] = byte;
    }
    void AppendWord(const char* bytes, size_t length)
    {
        if (!MakeRoom(kLongestWord))
            return;
        std::memcpy(m_bytes + m_used, bytes, kLongestWord);
        m_used += length;
    }
    void Append(const char* bytes, size_t length)
    {
        if (!MakeRoom(length))
            return;
        std::memcpy(m_bytes + m_used, bytes, length);
        m_used += length;
    }
    // The text ended by a 0; null when memory ran out on the way.
    const char* Finish()
    {
        if (!MakeRoom(1))
            return nullptr;
        m_bytes[m_used] = '\0';
        return m_bytes;
    }

private:
    bool MakeRoom(size_t count)
    {
        if (m_room - m_used >= count)
            return true;
        if (m_failed)
            return false;
        const size_t room = std::max({m_room * 2, m_used + count, kFirstRoom});
        auto* grown = static_cast<char*>(std::realloc(m_bytes, room));
        if (grown == nullptr) {
            m_failed = true;
            return false;
        }
        m_bytes = grown;
        m_room = room;
        return true;
    }

    static constexpr size_t kFirstRoom = 4096;

    char* m_bytes = nullptr; // owned, malloc; not ended by a 0 until Finish
    size_t m_room = 0;
    size_t m_used = 0;
    bool m_failed = false;
};

// The engine for the texter's options; an editor takes the edit state handed on, or makes
// one.
CExTextLiner* MakeEngine(CExTexter* texter, bool singleLine, bool editable,
                         std::unique_ptr<CExEditState> state)
{
    if (editable && singleLine)
        return new (std::nothrow) CExEditorSingleLine(texter, std::move(state));
    if (editable)
        return new (std::nothrow) CExEditorMultiLine(texter, std::move(state));
    if (singleLine)
        return new (std::nothrow) CExTextSingleLine();
    return new (std::nothrow) CExTextMultiLine(texter);
}

CExTextElement* AsTextElement(CSGPEntity* entity)
{
    return dynamic_cast<CExTextElement*>(entity);
}

// Elements a copy leaves out: those the layout made, and those that stand for a seat.
bool IsLeftOutOfCopy(CSGPEntity* entity)
{
    const int32_t kind = entity->GetKind();
    if (kind >= kExKindWidget && kind <= kExKindUnblock)
        return true;
    CExTextElement* element = AsTextElement(entity);
    return element != nullptr && element->HasTrait(kExTraitGenerated);
}

CGPPoint RelativePoint(const CGPPoint* origin, const CGPPoint* point)
{
    CGPPoint relative = point != nullptr ? *point : CGPPoint();
    if (origin != nullptr)
        relative.Offset(-origin->x, -origin->y);
    return relative;
}

} // namespace

CExTexter::CExTexter(bool editable, bool rich, char prefix) : m_options(kNewTexterOptions)
{
    SetOption(kOptionEditable, editable);
    SetOption(kOptionRich, rich);
    SetPrefix(prefix);
    AddTail(new (std::nothrow) CExFontPacket(CExFontPacket::kTexterDefaults));
    CSGPEntity* header = nullptr;
    if (rich)
        header = new (std::nothrow) CExTextSpliterRich();
    else
        header = new (std::nothrow) CExTextSpliterNormal();
    InsertElement(this, header, nullptr);
    m_engine = MakeEngine(this, false, editable, nullptr);
}

CExTexter::CExTexter(const CExTexter& other) : m_options(other.m_options), m_maxRows(other.m_maxRows)
{
    CopySettings(other);
    CSGPEntity* terminator = const_cast<CExTexter&>(other).GetTerminator();
    for (CSGPEntity* element = terminator->GetNext(); element != terminator; element = element->GetNext()) {
        if (IsLeftOutOfCopy(element))
            continue;
        IQXVObject* copy = element->Clone(0);
        InsertElement(this, dynamic_cast<CSGPEntity*>(copy), nullptr);
    }
    RepairHead();
    if (other.m_engine != nullptr)
        m_engine = other.m_engine->Clone(this);
}

CExTexter::~CExTexter()
{
    delete m_engine;
    m_engine = nullptr;
}

void CExTexter::RepairHead()
{
    if (GetTerminator()->GetNext()->GetKind() != kExKindFontPacket) {
        CSGPEntity* packet = new (std::nothrow) CExFontPacket(CExFontPacket::kTexterDefaults);
        if (packet != nullptr)
            InsertAfter(GetTerminator(), packet);
    }
    if (GetFirstRowHeader() != nullptr)
        return;
    CSGPEntity* head = GetTerminator()->GetNext();
    while (!IsLast(head) && !IsTerminator(head->GetNext()) && head->GetNext()->GetKind() == kExKindHighlight)
        head = head->GetNext();
    CSGPEntity* header = nullptr;
    if (IsRich())
        header = new (std::nothrow) CExTextSpliterRich();
    else
        header = new (std::nothrow) CExTextSpliterNormal();
    InsertElement(this, header, IsTerminator(head) ? nullptr : head);
}

CGPPoint CExTexter::GetEngineExtent()
{
    CGPPoint extent;
    if (m_engine != nullptr)
        m_engine->GetExtent(&extent.x, &extent.y);
    return extent;
}

int32_t CExTexter::GetWidth()
{
    return GetEngineExtent().x;
}

int32_t CExTexter::GetHeight()
{
    return GetEngineExtent().y;
}

IQXVObject* CExTexter::Clone(uint32_t)
{
    return new (std::nothrow) CExTexter(*this);
}

namespace {

// The font elements of the chain first..last.
int32_t CountFontElements(CSGPEntity* first, CSGPEntity* last)
{
    int32_t count = 0;
    for (CSGPEntity* e = first; e != nullptr; e = e->GetNext()) {
        if (CExTexter::IsFontElement(e))
            ++count;
        if (e == last)
            break;
    }
    return count;
}

} // namespace

// The count runs on every splice, and a cast costs as much as the rest of a short edit:
// every element answering a font kind is a font element and no other non-zero kind is, so
// only the kind-0 elements (the closing element among bases and marks) need the class test.
bool CExTexter::IsFontElement(CSGPEntity* entity)
{
    const int32_t kind = entity->GetKind();
    if (kind != kExKindNone)
        return kind >= kExKindFontFace && kind <= kExKindFontPacket;
    return dynamic_cast<CExFontBase*>(entity) != nullptr;
}

// The splices and unlinks of the list are noted for the next layout (see CExTextChanges),
// and the font elements are counted.
void CExTexter::InsertAfter(CSGPEntity* position, CSGPEntity* entity)
{
    // The entity heads a ring that goes in whole: its previous link is the ring's last.
    CSGPEntity* last = entity != nullptr ? entity->GetPrevious() : nullptr;
    CExTextElements::InsertAfter(position, entity);
    if (position != nullptr && last != nullptr) {
        m_changes.NoteRun(position, last->GetNext());
        m_fontElements += CountFontElements(entity, last);
    } else {
        m_changes.NoteWhole();
    }
}

void CExTexter::Detach(CSGPEntity* entity)
{
    if (entity != nullptr && !IsTerminator(entity)) {
        m_changes.NoteCut(entity, entity);
        m_fontElements -= CountFontElements(entity, entity);
    }
    CExTextElements::Detach(entity);
}

void CExTexter::InsertRangeAfter(CSGPEntity* position, CSGPEntity* first, CSGPEntity* last)
{
    CExTextElements::InsertRangeAfter(position, first, last);
    if (position != nullptr && last != nullptr) {
        m_changes.NoteRun(position, last->GetNext());
        m_fontElements += CountFontElements(first, last);
    }
}

void CExTexter::MoveAllAfter(CSGPEntity* position, CSGPEntityList* other)
{
    CSGPEntity* last =
        other != nullptr && !other->IsTerminator(other->GetTail()) ? other->GetTail() : nullptr;
    CSGPEntity* first = last != nullptr ? other->GetTerminator()->GetNext() : nullptr;
    CExTextElements::MoveAllAfter(position, other);
    if (position != nullptr && last != nullptr) {
        m_changes.NoteRun(position, last->GetNext());
        m_fontElements += CountFontElements(first, last);
    }
}

void CExTexter::DetachRange(CSGPEntity* first, CSGPEntity* last)
{
    if (first != nullptr && last != nullptr) {
        m_changes.NoteCut(first, last);
        m_fontElements -= CountFontElements(first, last);
    }
    CExTextElements::DetachRange(first, last);
}

bool CExTexter::HasOnlyFontPacket()
{
    // Elements deleted without an unlink of this list leave the count too high, which
    // only costs the caller a search.
    return m_fontElements <= 1 && GetFontPacket() != nullptr;
}

void CExTexter::ResetElements()
{
    m_changes.NoteWhole();
    CExTextElements::ResetElements();
    m_fontElements = CountFontElements(GetTerminator()->GetNext(), GetTail());
    // The caret, the selection ends and the commands point at elements that are gone.
    if (CExEditState* state = GetEditState(); state != nullptr)
        state->ResetCaret(this);
}

void CExTexter::SetFocus(IExFocusHost* host, bool focused)
{
    if (m_engine != nullptr)
        m_engine->SetFocus(host, focused);
}

void CExTexter::SetSingleLine(bool singleLine)
{
    if (singleLine == IsSingleLine())
        return;
    std::unique_ptr<CExEditState> state(GetEditState());
    if (state != nullptr)
        m_engine->ForgetEditState();
    delete m_engine;
    m_engine = MakeEngine(this, singleLine, IsEditable(), std::move(state));
    m_engineChanged = 1;
    SetOption(kOptionSingleLine, singleLine);
}

CExEditState* CExTexter::GetEditState()
{
    return m_engine != nullptr ? m_engine->GetEditState() : nullptr;
}

CExParagraphFormat* CExTexter::GetParagraphFormat()
{
    return m_engine != nullptr ? m_engine->GetParagraphFormat() : nullptr;
}

CExTextLiner* CExTexter::SwapEngine(CExTextLiner* engine)
{
    CExTextLiner* old = m_engine;
    m_engine = engine;
    return old;
}

CExFontPacket* CExTexter::GetFontPacket()
{
    // Every element of the list is a text element, and the packet's class alone answers its
    // kind: no run-time cast is needed, and a gutter numbering asks once a row.
    return static_cast<CExFontPacket*>(static_cast<CExTextElement*>(FindElementOfKind(kExKindFontPacket)));
}

CGPFont* CExTexter::GetDefaultFont()
{
    CExFontPacket* packet = GetFontPacket();
    return packet != nullptr ? packet->GetFont() : nullptr;
}

bool CExTexter::IsEmpty()
{
    CSGPEntity* header = GetFirstRowHeader();
    return header != nullptr && IsLast(header);
}

CSGPEntity* CExTexter::FindParagraphHeader(CSGPEntity* element)
{
    if (IsSingleLine())
        return nullptr;
    for (CSGPEntity* at = element != nullptr ? element : GetTail(); !IsTerminator(at);
         at = at->GetPrevious()) {
        CExTextElement* textElement = AsTextElement(at);
        if (textElement != nullptr && textElement->HasTrait(kExTraitParagraphHeader))
            return at;
    }
    return nullptr;
}

CSGPEntity* CExTexter::GetCaretParagraph()
{
    CExEditState* state = GetEditState();
    if (state == nullptr || state->GetCaret().GetElement() == nullptr)
        return nullptr;
    return FindParagraphHeader(state->GetCaret().GetElement());
}

// see note [plain text]
const char* CExTexter::GetTextOf(CLQString& text)
{
    PlainText plain;
    CLQString piece(kPieceRoom, CLQString::Buffer::Keep);
    CSGPEntity* terminator = GetTerminator();
    for (CSGPEntity* element = terminator->GetNext(); element != terminator; element = element->GetNext()) {
        const std::type_info& type = typeid(*element);
        if (&type == &typeid(CExTextWord)) {
            const auto* word = static_cast<const CExTextWord*>(element);
            plain.AppendWord(word->GetBytes(), static_cast<size_t>(word->GetLength()));
            continue;
        }
        if (&type == &typeid(CExTextWordBlank)) {
            plain.AppendByte(' ');
            continue;
        }
        if (element->GetKind() == kExKindWord) {
            const auto value = static_cast<uintptr_t>(element->GetValue());
            if (value <= kLastCharacterCode) {
                plain.AppendByte(static_cast<char>(value));
                continue;
            }
            const auto* bytes = reinterpret_cast<const char*>(value);
            size_t length = 0;
            while (length < kLongestWord && bytes[length] != '\0')
                ++length;
            plain.Append(bytes, length);
            continue;
        }
        element->AppendText(piece);
        if (!piece.IsEmpty()) {
            plain.Append(piece.GetText(), static_cast<size_t>(piece.GetLength()));
            piece.Empty();
        }
    }
    // Short of memory the caller's string stays as it was, as a string's own growth leaves it.
    if (const char* gathered = plain.Finish(); gathered != nullptr)
        text.Assign(gathered);
    return text.GetText();
}

void CExTexter::CollectSeatObjects(IExSeatObjectSink* sink)
{
    if (sink == nullptr)
        return;
    CSGPEntity* terminator = GetTerminator();
    for (CSGPEntity* e = terminator->GetNext(); e != terminator; e = e->GetNext()) {
        auto* element = dynamic_cast<CExTextElement*>(e);
        if (IQXVObject* object = element != nullptr ? element->GetSeatObject() : nullptr; object != nullptr)
            sink->TakeSeatObject(object);
    }
}

namespace {

int32_t PointDifference(int32_t a, int32_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} - b, INT32_MIN, INT32_MAX));
}

} // namespace

bool CExTexter::DispatchAction(IGPWidget2* widget, uint32_t event, const CGPPoint* origin,
                               const CGPPoint* point, IExSeatObjectSink* sink, uintptr_t value)
{
    if (point == nullptr)
        return false;
    CGPPoint at = *point;
    if (origin != nullptr)
        at = CGPPoint(PointDifference(at.x, origin->x), PointDifference(at.y, origin->y));
    // The widget's painter measures the pieces an element acts on (a section's marker).
    auto* painted = dynamic_cast<IGPWidgetImpl*>(widget);
    IGPPainter* painter = painted != nullptr ? painted->GetPainter(0, nullptr) : nullptr;
    CEtDrawInfo record(CGPRect(at.x, at.y, at.x, at.y), painter, nullptr, nullptr, 0, 0);
    CExTextElement* element = m_engine != nullptr ? m_engine->ElementAt(this, &at, &record) : nullptr;
    if (element != nullptr) {
        record.m_paragraph.indentUnit = static_cast<uint8_t>(GetIndentStep());
        record.m_paragraph.bulletGap = static_cast<uint8_t>(GetBulletGap());
        record.m_host = widget;
        // The element acts in its own frame: a section's marker stands where its header's
        // row begins, after the row's alignment shift and any gutter before it.
        if (element->OnAction(event, &record.m_foundAt, value, &record))
            return true;
    }
    CollectSeatObjects(sink);
    return false;
}

void CExTexter::SetOption(uint16_t bit, bool set)
{
    m_options = set ? static_cast<uint16_t>(m_options | bit) : static_cast<uint16_t>(m_options & ~bit);
}

int CExTexter::GetOptionNibble(bool atCaret)
{
    if (atCaret && IsRich()) {
        if (auto* header = dynamic_cast<CExTextRowHeader*>(GetCaretParagraph()))
            return header->GetScanMode();
    }
    return m_options & kOptionNibble;
}

void CExTexter::SetOptionNibble(int nibble, bool atCaret)
{
    if (atCaret && IsRich()) {
        if (auto* header = dynamic_cast<CExTextRowHeader*>(GetCaretParagraph())) {
            header->SetScanMode(nibble & 0xf);
            return;
        }
    }
    m_options = static_cast<uint16_t>((m_options & ~kOptionNibble) | (nibble & kOptionNibble));
}

int CExTexter::GetMaxRows(bool* showEllipsis) const
{
    if (showEllipsis != nullptr)
        *showEllipsis = GetShowRowEllipsis();
    return m_maxRows;
}

void CExTexter::SetMaxRows(int rows, bool showEllipsis)
{
    m_maxRows = static_cast<uint16_t>(rows);
    SetOption(kOptionRowEllipsis, showEllipsis);
}

void CExTexter::AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight, uint32_t)
{
    if (image != nullptr)
        InsertElement(this, new (std::nothrow) CExTextImage(image, fill, shrinkWidth, shrinkHeight), nullptr);
}

void CExTexter::AddPasswordChar(const char* text, bool whole)
{
    if (text == nullptr)
        return;
    auto* mark = new (std::nothrow) CExTextPasswordChar(text);
    if (mark != nullptr && mark->GetText()[0] == '\0' && text[0] != '\0') {
        delete mark; // the mask text could not be kept
        return;
    }
    CSGPEntity* packet = GetFontPacket();
    InsertElement(this, mark, whole ? packet : nullptr);
}

void CExTexter::AddPasswordImage(IGPImage* image, bool whole)
{
    if (image == nullptr)
        return;
    CSGPEntity* packet = GetFontPacket();
    InsertElement(this, new (std::nothrow) CExTextPasswordImage(image), whole ? packet : nullptr);
}

void CExTexter::AddPasswordEnd()
{
    InsertElement(this, new (std::nothrow) CExTextUnpassword(), nullptr);
}

void CExTexter::RemovePasswordMarks()
{
    CSGPEntity* element = GetTerminator()->GetNext();
    while (!IsTerminator(element) && element->GetKind() != kExKindSpliter) {
        CSGPEntity* next = element->GetNext();
        const int32_t kind = element->GetKind();
        if (kind == kExKindPassword || kind == kExKindUnpassword) {
            Detach(element); // noted, so that no change span keeps it
            delete element;
        }
        element = next;
    }
}

CExTextHighlight* CExTexter::FindOrMakeHighlight()
{
    if (auto* highlight = dynamic_cast<CExTextHighlight*>(FindElementOfKind(kExKindHighlight)))
        return highlight;
    CSGPEntity* header = GetFirstRowHeader();
    if (header == nullptr)
        return nullptr;
    auto* highlight = new (std::nothrow) CExTextHighlight();
    if (highlight != nullptr)
        InsertAfter(header->GetPrevious(), highlight);
    return highlight;
}

void CExTexter::SetHighlight(int setting)
{
    if (CExTextHighlight* highlight = FindOrMakeHighlight())
        highlight->SetSetting(static_cast<uint32_t>(setting));
}

void CExTexter::SetHighlightText(const char* text)
{
    if (text == nullptr)
        return;
    if (CExTextHighlight* highlight = FindOrMakeHighlight())
        highlight->SetText(text);
}

CSGPEntity* CExTexter::CreateAutoLineFeed()
{
    if (IsRich())
        return new (std::nothrow) CExTextAutoLfRich();
    return new (std::nothrow) CExTextAutoLfNormal();
}

bool CExTexter::HandleChar(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    if (text[1] == '\0' && static_cast<int8_t>(text[0]) < 27)
        return false;
    return m_engine != nullptr && m_engine->OnText(this, text);
}

bool CExTexter::HandleKey(uint32_t code, uint32_t flags, int32_t* result, ExKeyAccess access)
{
    if (m_engine == nullptr)
        return false;
    const ExTextKeyInput key{code, flags, (flags & 0x40) != 0, (flags & 0x20) != 0,
                             access == ExKeyAccess::ReadOnly};
    return m_engine->OnKey(this, &key, result);
}

bool CExTexter::MouseDown(const CGPPoint* origin, const CGPPoint* point, int32_t* result)
{
    const CGPPoint at = RelativePoint(origin, point);
    return m_engine != nullptr && m_engine->MouseDown(this, &at, result);
}

bool CExTexter::MouseDownSelect(const CGPPoint* origin, const CGPPoint* point, int32_t* result)
{
    const CGPPoint at = RelativePoint(origin, point);
    return m_engine != nullptr && m_engine->MouseDownSelect(this, &at, result);
}

bool CExTexter::MouseDrag(const CGPPoint* origin, const CGPPoint* from, const CGPPoint* to, int32_t* result)
{
    const CGPPoint start = RelativePoint(origin, from);
    const CGPPoint end = RelativePoint(origin, to);
    return m_engine != nullptr && m_engine->MouseDrag(this, &start, &end, result);
}

bool CExTexter::MouseUp(const CGPPoint* origin, const CGPPoint* from, const CGPPoint* to, int32_t* result)
{
    const CGPPoint start = RelativePoint(origin, from);
    const CGPPoint end = RelativePoint(origin, to);
    return m_engine != nullptr && m_engine->MouseUp(this, &start, &end, result);
}

bool CExTexter::SetFontOfSelection(int32_t kind, int64_t value1, int64_t value2)
{
    CExEditState* state = GetEditState();
    return state != nullptr && state->SetFontOfSelection(this, kind, value1, value2);
}

void CExTexter::DrawAligned(IGPSurface* surface, const CGPRect& rect, uint8_t vertical, uint8_t horizontal)
{
    DrawTexterPlain(this, surface, rect, vertical, horizontal);
}

void CExTexter::RefreshCaret(IGPSurface* surface)
{
    if (m_engine == nullptr)
        return;
    CGPRect rect;
    m_engine->GetCaretRect(this, &rect);
    OnCaretRect(surface, &rect);
}

const char* CExTexter::FormatHeader(char* buffer, size_t size) const
{
    const auto bit = [this](uint16_t option) { return (m_options & option) != 0 ? 1 : 0; };
    std::snprintf(buffer, size, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d, %d,%d,%d,%d,%d", m_options & kOptionNibble,
                  bit(kOptionSingleLine), bit(kOptionEditable), bit(kOptionReturnMarks), bit(kOptionRelayout),
                  bit(kOptionCaretAtLast), bit(kOptionRowEllipsis), bit(kOptionBorderModeOff),
                  bit(kOptionRich), bit(kOptionSingleLineState), (m_options >> 14) & 0x3,
                  static_cast<int>(m_maxRows), static_cast<int>(m_prefix),
                  static_cast<int>(static_cast<int8_t>(m_indentStep)), static_cast<int>(m_bulletGap),
                  bit(kOptionPrefixActive));
    return buffer;
}

void CExTexter::Serialize(CExSerializeContext* context)
{
    if (context == nullptr || context->m_saver == nullptr)
        return;
    IGPDocumentSaver* saver = context->m_saver;
    saver->Begin();
    char header[kHeaderBufferSize] = {};
    context->WriteTextRecord(kExRecordHeader, FormatHeader(header, sizeof(header)));
    context->m_count = 1;
    CSGPEntity* terminator = GetTerminator();
    for (CSGPEntity* element = terminator->GetNext(); element != terminator; element = element->GetNext()) {
        if (CExTextElement* textElement = AsTextElement(element))
            textElement->Serialize(context);
        else
            context->BeginElement(); // a texter in the list writes nothing of its own
    }
    context->WritePending();
    saver->Close();
}

void CExTexter::SaveTo(IGPDocumentSaver* saver)
{
    if (saver == nullptr)
        return;
    // Kept between chunks, so that each chunk reuses the one buffer.
    CLQString pending(CExSerializeContext::kTextChunk + 8, CLQString::Buffer::Keep);
    CExSerializeContext context;
    context.m_pending = &pending;
    context.m_saver = saver;
    Serialize(&context);
}

CSGPEntity* CExTexter::InsertElement(CSGPEntityList* target, CSGPEntity* element, CSGPEntity* position)
{
    if (element == nullptr)
        return nullptr;
    target->Insert(element, position);
    return element;
}
