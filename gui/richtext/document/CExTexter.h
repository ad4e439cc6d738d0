#pragma once

#include <cstddef>
#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "gui/richtext/document/CExTextElements.h"
#include "gui/richtext/layout/CExTextChanges.h"

class CExEditState;
struct CExTextLayoutRequest;
class CExFontPacket;
class CExTextHighlight;
class CExParagraphFormat;
class CExTextLiner;
class CGPFont;
class CLQString;
class IExFocusHost;
class IExSeatObjectSink;
class IGPDocument;
class IGPDocumentSaver;
class IGPImage;
class IGPSurface;
class IGPTextFontSeter;
class IGPWidget2;
class IGPWidgetSeatImpl;
class CExTextOpenshutExpand;
class IGPTextBlock;
class IGPTextUnblock;
struct CExSerializeContext;
class CGPRect;

// Whether the widget lets a key change the text.
enum class ExKeyAccess : uint8_t
{
    Editable,
    ReadOnly,
};

// A key handed to the engine: the code (a virtual-key code ORed with 0x7f000000, or a
// character code), the flags (Alt 0x10, Shift 0x20, Ctrl 0x40), the control and shift bits
// of the flags split out, and whether the widget forbids changes.
struct ExTextKeyInput
{
    uint32_t code;
    uint32_t flags;
    bool control;
    bool shift;
    bool readOnly;
};

// The rich-text document of the toolkit: an element list and the one engine that lays it
// out, draws and edits it. Hosts override the hooks; they never touch elements directly.
class CExTexter : public CExTextElements
{
public:
    enum Option : uint16_t
    {
        kOptionNibble = 0x000f,
        kOptionSingleLine = 0x0010,
        kOptionEditable = 0x0020,
        kOptionReturnMarks = 0x0040,
        kOptionRelayout = 0x0080,
        kOptionCaretAtLast = 0x0100,
        kOptionRowEllipsis = 0x0200,
        kOptionBorderModeOff = 0x0400,
        kOptionRich = 0x0800,
        kOptionSingleLineState = 0x1000,
        kOptionPrefixActive = 0x2000,
    };

    CExTexter(bool editable, bool rich, char prefix);
    // A copy of the text, the settings and the engine. Elements the layout made are left
    // out (the next layout makes them again), and so are those that stand for a seat of a
    // widget or an object (a seat has one owner); every other element is cloned.
    CExTexter(const CExTexter& other);
    CExTexter& operator=(const CExTexter&) = delete;
    // The engine first, then the elements and the terminator.
    ~CExTexter() override;

    int32_t GetKind() override { return 35; }
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    IQXVObject* Clone(uint32_t) override;
    void ResetElements() override;
    bool IsRich() override { return (m_options & kOptionRich) != 0; }
    bool IsSingleLine() override { return (m_options & kOptionSingleLine) != 0; }

    // Host hooks, in this order.
    virtual void OnCaretRect(IGPSurface*, const CGPRect*) {}
    virtual void OnCaretMoved(bool, int, bool) {}
    // The edit state follows the host's focus (nothing without an editor engine).
    virtual void SetFocus(IExFocusHost* host, bool focused);
    virtual void OnHostHook1() {}
    // Writes the texter as a record stream; null does nothing.
    virtual void SaveTo(IGPDocumentSaver* saver);
    virtual void OnHostHook2() {}
    virtual void OnHostHook3() {}

    // Engines.
    void SetSingleLine(bool singleLine);
    CExEditState* GetEditState();
    CExParagraphFormat* GetParagraphFormat();
    CExTextLiner* GetEngine() const { return m_engine; }
    bool IsEngineChanged() const { return m_engineChanged != 0; }
    void SetEngineChanged(bool changed) { m_engineChanged = changed ? 1 : 0; }

    // Head and structure.
    CExFontPacket* GetFontPacket();
    CGPFont* GetDefaultFont();
    bool IsEmpty();
    // Walks back from the element (the last one for null) to the first paragraph header;
    // null for a single-line texter or at the start of the list.
    CSGPEntity* FindParagraphHeader(CSGPEntity* element);
    // The paragraph at the caret; null while the engine keeps no caret.
    CSGPEntity* GetCaretParagraph();
    const char* GetTextOf(CLQString& text);
    // Hands every element's seat object (GetSeatObject) to the sink, in text order.
    void CollectSeatObjects(IExSeatObjectSink* sink);
    // A click or another action at point (origin is where the text stands in the widget's
    // coordinates) goes to the element under it, with the open links and tooltips around
    // it; true when one handled it. Otherwise the seat objects go to the sink, so the host
    // can offer the action to the objects in the text. The widget is the pass's host: its
    // window's platform opens links and attachments, its painter measures section markers.
    // event: the input kind in the low byte, its second detail (0 press, 1 release, 2
    // double click) in the next; value goes to the elements as it is.
    bool DispatchAction(IGPWidget2* widget, uint32_t event, const CGPPoint* origin, const CGPPoint* point,
                        IExSeatObjectSink* sink, uintptr_t value);

    // Settings.
    uint16_t GetOptions() const { return m_options; }
    // With atCaret, a rich texter answers the scan mode of the paragraph at the caret.
    int GetOptionNibble(bool atCaret = false);
    void SetOptionNibble(int nibble, bool atCaret = false);
    bool IsEditable() const { return (m_options & kOptionEditable) != 0; }
    bool GetShowReturnMarks() const { return (m_options & kOptionReturnMarks) != 0; }
    void SetShowReturnMarks(bool show) { SetOption(kOptionReturnMarks, show); }
    void SetOptionBit7(bool set) { SetOption(kOptionRelayout, set); }
    bool IsCaretAtLast() const { return (m_options & kOptionCaretAtLast) != 0; }
    void SetCaretAtLast(bool atLast) { SetOption(kOptionCaretAtLast, atLast); }
    int GetMaxRows(bool* showEllipsis) const;
    void SetMaxRows(int rows, bool showEllipsis);
    bool GetShowRowEllipsis() const { return (m_options & kOptionRowEllipsis) != 0; }
    bool GetParagraphBorderMode() const { return (m_options & kOptionBorderModeOff) == 0; }
    void SetParagraphBorderMode(bool mode) { SetOption(kOptionBorderModeOff, !mode); }
    void SetPrefixActive(bool active) { SetOption(kOptionPrefixActive, active); }
    // Bits 14-15, which the engine only keeps: the value's two low bits.
    void SetSpareOptions(int bits)
    {
        m_options = static_cast<uint16_t>((m_options & 0x3fff) | ((bits & 0x3) << 14));
    }

    // Building content. Every adder ignores null texts, documents and objects.
    void AppendText(const char* text, uint32_t flag);
    // Converts the text into elements inserted after the insertion point (at the end for
    // null) of the target list (the texter for null); answers the last element inserted,
    // or null when none was.
    CSGPEntity* AppendTextElements(CSGPEntity* insertion, const char* text, CSGPEntityList* target,
                                   CSGPEntity* paragraphHint, uint32_t flag);
    void AddValueList(IGPDocument* document, uint32_t flag);
    void AppendValueList(CSGPEntity* insertion, IGPDocument* document, uint32_t flag);
    void AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight, uint32_t flag);
    // With whole set the mask goes right after the font packet and covers the whole text.
    void AddPasswordChar(const char* text, bool whole);
    void AddPasswordImage(IGPImage* image, bool whole);
    void AddPasswordEnd();
    // Objects and paired marks, appended at the end. Null seats, objects, texts and names
    // add nothing.
    void AddWidget(IGPWidgetSeatImpl* seat, bool fill, uint32_t flag);
    void AddAttachment(const char* fileName, uint8_t value, uint32_t flag);
    void AddExternalSeat(IQXVObject* object, uint32_t flag);
    // A block whose seat is shown over the rows up to its end (no seat, no block), and that
    // end, whose seat and second object (placed under the block) may be null. Answer the
    // host's face of the new mark, borrowed from the text; null when none was added.
    IGPTextBlock* AddBlock(IGPWidgetSeatImpl* seat, uint32_t flag);
    IGPTextUnblock* AddUnblock(IGPWidgetSeatImpl* seat, IQXVObject* object, uint32_t flag);
    // A collapsible section hosted by the owner (held weakly); width -1 follows the font.
    // Answers the section's expand button, borrowed from the text; null when none was added.
    CExTextOpenshutExpand* AddOpenshut(IGPWidget2* owner, int32_t width, bool ownFlag, uint32_t flag);
    void AddOpenshutEnd(uint32_t flag);
    void AddTabSetting(uint8_t width, uint8_t mode, uint8_t style);
    void AddTabSettingEnd();
    void AddPauseDistribute(bool pause, uint32_t flag);
    void AddPauseInterval(bool pause, uint32_t flag);
    // The link mark, the text and the end.
    void AddHyperLink(const char* text, int32_t kind, const char* target);
    void AddHyperLinkBegin(int32_t kind, const char* target);
    void AddHyperLinkEnd();
    void AddTooltip(IQXVObject* tooltip);
    void AddTooltipEnd();
    // Colouring (see note [colouring a text]): whether a colouring object with a lexer is
    // in place; the lexer run over text that came in at the change point (the whole text
    // for null), or over a change that lies between two elements; the token marks taken
    // out, all or those up to two characters either side of an element; one mark deleted,
    // the caret and selection moved off it.
    bool IsColoured();
    void Recolour(CSGPEntity* changePoint);
    void RecolourBetween(CSGPEntity* before, CSGPEntity* after);
    // The lexer run over the elements first..last (not null) just put in, which hold no
    // token mark.
    void RecolourAppended(CSGPEntity* first, CSGPEntity* last);
    void StripTokenMarks();
    void StripTokenMarksAround(CSGPEntity* at);
    void DeleteTokenMark(CSGPEntity* mark);
    // Links a new token mark in after position (both not null) and counts it, noting no
    // change: a lexer's walk notes the stretch it marked once, by NoteTokenMarks.
    void InsertTokenMark(CSGPEntity* position, CSGPEntity* mark);
    // InsertTokenMark of a token's new begin before first and its new end after last (none
    // null), both font marks or neither.
    void InsertTokenMarks(CSGPEntity* first, CSGPEntity* begin, CSGPEntity* last, CSGPEntity* end,
                          bool fontMarks);
    // The marks from first to last (not null, in list order) changed the text's looks.
    void NoteTokenMarks(CSGPEntity* first, CSGPEntity* last);
    // Around an edit at the caret element: the marks next to it go and the change is
    // watched; then what it changed is lexed again.
    void BeginCaretEdit(CSGPEntity* caret);
    void EndCaretEdit();
    // Deletes the password marks of the head.
    void RemovePasswordMarks();
    void SetHighlight(int setting);
    void SetHighlightText(const char* text);
    // A new font setter over the texter, both anchors none; the caller destroys it.
    IGPTextFontSeter* CreateFontSeter();
    // A new automatic line feed of the texter's kind, owned by the caller.
    CSGPEntity* CreateAutoLineFeed();

    // Input forwarding.
    bool HandleChar(const char* text);
    bool HandleKey(uint32_t code, uint32_t flags, int32_t* result,
                   ExKeyAccess access = ExKeyAccess::Editable);
    bool MouseDown(const CGPPoint* origin, const CGPPoint* point, int32_t* result);
    bool MouseDownSelect(const CGPPoint* origin, const CGPPoint* point, int32_t* result);
    bool MouseDrag(const CGPPoint* origin, const CGPPoint* from, const CGPPoint* to, int32_t* result);
    bool MouseUp(const CGPPoint* origin, const CGPPoint* from, const CGPPoint* to, int32_t* result);
    void RefreshCaret(IGPSurface* surface);
    // An attribute of the kind over the selection, undoably; false without an edit state
    // or when no command was made (see CExEditState::SetFontOfSelection).
    bool SetFontOfSelection(int32_t kind, int64_t value1, int64_t value2);
    // Draws the laid-out text in the rectangle without a painter (see DrawTexterPlain).
    void DrawAligned(IGPSurface* surface, const CGPRect& rect, uint8_t vertical, uint8_t horizontal);

    // Layout for a host: lays the texter out with the request (see note [texter layout] in
    // TexterLayout.cpp); again while the layout widens an automatic number gutter. Nothing
    // without a request.
    void Layout(IGPSurface* surface, const CExTextLayoutRequest* request, int32_t maxWidth);
    // Lays out with the request's surface and width and answers the extent, the number
    // gutter's width included; nothing without a request or its surface.
    void Relayout(const CExTextLayoutRequest* request, int32_t* width, int32_t* height);
    // Set by a single-line layout, cleared by its drawing: the first drawing hands out the
    // justification extras.
    void SetLaidOutUndrawn(bool set) { SetOption(kOptionSingleLineState, set); }

    // Saving.
    void Serialize(CExSerializeContext* context);
    // The header record's text ("%d,...") into a buffer of at least 1024 bytes.
    const char* FormatHeader(char* buffer, size_t size) const;

    // What changed in the list since the last layout (and since a watch began); every
    // splice and unlink is noted.
    CExTextChanges& GetChanges() { return m_changes; }
    // Whether no font element but the font packet is in the list.
    bool HasOnlyFontPacket();
    // The font elements the splices and unlinks of the list have counted.
    int32_t GetFontElementCount() const { return m_fontElements; }
    // Whether the entity (not null) is a font attribute element (a CExFontBase).
    static bool IsFontElement(CSGPEntity* entity);
    void InsertAfter(CSGPEntity* position, CSGPEntity* entity) override;
    void Detach(CSGPEntity* entity) override;
    void InsertRangeAfter(CSGPEntity* position, CSGPEntity* first, CSGPEntity* last) override;
    void MoveAllAfter(CSGPEntity* position, CSGPEntityList* other) override;
    void DetachRange(CSGPEntity* first, CSGPEntity* last) override;

protected:
    // Puts another engine in place and answers the old one, which the caller then owns.
    CExTextLiner* SwapEngine(CExTextLiner* engine);

private:
    void SetOption(uint16_t bit, bool set);
    // Inserts after the position (at the end for null) when the element exists; answers
    // the element.
    CSGPEntity* InsertElement(CSGPEntityList* target, CSGPEntity* element, CSGPEntity* position);
    CSGPEntity* MakeLineFeed(CSGPEntity* paragraphHint);
    // RecolourBetween, told that no token mark lies from unmarkedFrom (when not null) on.
    void RecolourWalk(CSGPEntity* before, CSGPEntity* after, CSGPEntity* unmarkedFrom);
    CExTextHighlight* FindOrMakeHighlight();
    // The engine's width and height; 0, 0 without an engine.
    CGPPoint GetEngineExtent();
    // Keeps the invariant after a copy that could not clone the packet or the header.
    void RepairHead();

    CExTextLiner* m_engine = nullptr; // owned
    uint16_t m_options;
    uint16_t m_maxRows = 0;
    uint8_t m_engineChanged = 1;
    CExTextChanges m_changes{this};
    int32_t m_fontElements = 0; // font elements in the list, or more
};
