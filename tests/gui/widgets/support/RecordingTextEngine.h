#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/layouters/TextLayoutRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

class CLQWidgetPlaceAgent;
class CWidgetInputEvent;
class IBDValueList;
class IGPWidgetImpl;
class IQXVObject;
struct ArrangeContext;

// Stands in for the rich-text engine under the text layouters: it records every engine
// operation the layouters call, one line each, answers a set measured size, and iterates the
// embedded seats it was given, each with the arrangement it belongs to.
// Under the text widgets it also holds a plain UTF-8 text measured at fixed metrics (8 x 16
// pixels a character, 16 per line), takes keys and typed text, and keeps the seats and
// objects the rich-text operations hand it (one reference each).
class RecordingTextEngine
{
public:
    RecordingTextEngine() = default;
    RecordingTextEngine(bool edit, uintptr_t first, uintptr_t second) : m_edit(edit), m_values{first, second}
    {
    }
    virtual ~RecordingTextEngine() = default;

    void MeasureLayout(const TextLayoutRequest& request, int32_t* width, int32_t* height);
    void LayoutInto(const TextLayoutRequest& request, int32_t width, int32_t height);
    void RefreshState(bool relayout);
    virtual void Clear();
    bool IsFrozen() const { return m_frozen; }
    IGPWidgetSeatImpl* GetFirstSeat();
    IGPWidgetSeatImpl* GetNextSeat(IGPWidgetSeatImpl* seat);
    bool IsSeatOfContext(IGPWidgetSeatImpl* seat, ArrangeContext* context);
    virtual IQXVObject* GetOwnerControl() { return nullptr; }
    void SetSingleLine(bool singleLine);
    // The edit notifications, under the real engine's names, which an editing layouter answers.
    virtual bool IsInputRefused() { return false; }
    virtual void OnContentChanged() {}
    virtual void OnCaretRect(IGPSurface*, const CGPRect*) {}
    virtual void OnCaretMoved(bool, int, bool) {}
    virtual void OnShowCaret(bool) {}

    // The text widgets' operations.
    static constexpr int32_t kCharWidth = 8;
    static constexpr int32_t kLineHeight = 16;
    // The fixed metrics of a text: the longest line's characters by 8, 16 a line.
    static void MeasureString(const char* text, int32_t* width, int32_t* height);
    // The frame is the text widgets' measure frame (wrap, scales, limits, painter, surface,
    // place agent), taken as a template so that the stand-in needs none of their headers.
    template <typename Frame>
    void MeasureText(IGPWidgetSeatImpl*, const Frame& frame, int32_t* width, int32_t* height)
    {
        m_log.push_back("measure text " + DescribeFrame(frame));
        MeasureString(m_text.c_str(), width, height);
    }
    template <typename Frame>
    bool LayoutHorz(IGPWidgetSeatImpl*, const CGPRect& rect, const Frame& frame, int32_t* width,
                    int32_t* height)
    {
        m_log.push_back("layout horz " + std::to_string(rect.Width()) + " " + DescribeFrame(frame));
        if (m_reportsSize)
            MeasureString(m_text.c_str(), width, height);
        return m_reportsSize;
    }
    template <typename Frame> void LayoutVert(IGPWidgetSeatImpl*, const CGPRect& rect, const Frame& frame)
    {
        m_log.push_back("layout vert " + std::to_string(rect.Height()) + " " + DescribeFrame(frame));
    }
    bool HitElements(IGPWidgetImpl* widget, CWidgetInputEvent* event, const CGPRect& content,
                     const CGPPoint& point, CLQWidgetPlaceAgent* agent);
    void GetTextOf(std::string* out) const { *out = m_text; }
    void AppendText(const char* text, bool flag);
    void ResetElements();
    void SetOptionBit7() { m_option |= 0x80; }
    // The prefix character is kept as given; the text is not split with it.
    void SetPrefix(int prefix) { m_prefix = static_cast<char>(prefix); }
    char GetPrefix() const { return m_prefix; }
    bool IsSingleLine() const { return m_singleLine; }
    uint8_t GetOptionByte() const { return m_option; }
    void SetHighlight(int32_t element, bool on);
    void SetHighlightText(const char* text);
    void GetExtent(int32_t* width, int32_t* height);
    void GetBulletArea(int32_t* width, bool* right) const
    {
        *width = m_bullet;
        *right = m_bulletRight;
    }
    void MeasureSample(IGPSurface*, const char* text, int32_t* width, int32_t* height) const
    {
        MeasureString(text, width, height);
    }
    virtual void DrawAligned(IGPSurface* surface, const CGPRect& rect, uint8_t vertical, uint8_t horizontal);
    // The body piece's call back draws as DrawAligned does.
    void DrawBody(IGPSurface* surface, const CGPRect& rect, uint8_t vertical, uint8_t horizontal, IQXVObject*,
                  uintptr_t, CLQWidgetPlaceAgent*)
    {
        DrawAligned(surface, rect, vertical, horizontal);
    }
    CGPFont* GetDefaultFont() { return &m_defaultFont; }
    bool HandleKey(uint32_t code, uint32_t flags, bool readOnly, int* report);
    // Typed text is appended without a log line, so that typing stays cheap.
    void HandleChar(const char* text)
    {
        if (text != nullptr)
            m_text.append(text);
    }
    void SetText(const char* text);
    void Empty();
    void OnFocus(bool focused, IGPWindow* window);
    void AttachWindow(IGPWindow* window);
    // Rich-text elements, with the texter's argument lists; seats and objects are held.
    void AddAttachment(const char* text, uint8_t value, uint32_t flag);
    IQXVObject* AddBlock(IGPWidgetSeatImpl* seat, uint32_t)
    {
        Hold("block", seat);
        return seat;
    }
    IQXVObject* AddUnblock(IGPWidgetSeatImpl* seat, IQXVObject* object, uint32_t)
    {
        Hold("unblock", seat);
        if (object != nullptr)
            m_heldObjects.emplace_back(object);
        return seat;
    }
    void AddWidget(IGPWidgetSeatImpl* seat, bool fill, uint32_t flag);
    void AddExternalSeat(IGPWidgetSeatImpl* seat, uint32_t) { Hold("external seat", seat); }
    void AddPauseDistribute(bool pause, uint32_t) { Log("pause distribute", pause ? 1 : 0); }
    void AddPauseInterval(bool pause, uint32_t) { Log("pause interval", pause ? 1 : 0); }
    void AddValueList(IBDValueList* list, uint32_t)
    {
        m_log.push_back(list != nullptr ? "value list" : "value list none");
    }
    void AddHyperLink(const char* text, int32_t kind, const char* target);
    void AddHyperLinkBegin(int32_t kind, const char* target);
    void AddHyperLinkEnd() { m_log.push_back("hyperlink end"); }
    void AddImage(IQXVObject* image, bool fill, bool shrinkWidth, bool shrinkHeight, uint32_t flag);
    IQXVObject* AddOpenshut(IGPWidget2* owner, int32_t width, bool ownFlag, uint32_t flag);
    void AddOpenshutEnd(uint32_t) { m_log.push_back("openshut end"); }
    void AddPasswordImage(IQXVObject* image, bool) { HoldObject("password image", image); }
    void AddPasswordChar(const char* text, bool whole);
    void AddPasswordEnd() { m_log.push_back("password end"); }
    void AddTabSetting(uint8_t width, uint8_t mode, uint8_t style);
    void AddTabSettingEnd() { m_log.push_back("tab setting end"); }
    void AddTooltip(IQXVObject* tooltip) { HoldObject("tooltip", tooltip); }
    void AddTooltipEnd() { m_log.push_back("tooltip end"); }
    IQXVObject* CreateFontSeter() { return m_fontSeter; }
    uint8_t GetOptionNibble() const { return m_nibble; }
    void SetOptionNibble(uint8_t value) { m_nibble = value & 0x0F; }
    uint16_t GetParagraphValue16() const { return m_paragraph16; }
    void SetParagraphValue16(uint16_t value) { m_paragraph16 = value; }
    // Editing of rich text.
    bool SetFontOfSelection(int kind, int64_t a, int64_t b, int64_t c, int64_t d);
    bool SetFontOfSelection(int32_t kind, int64_t a, int64_t b)
    {
        return SetFontOfSelection(kind, a, b, 0, 0);
    }
    uintptr_t GetEditState() const { return m_editState; }
    void EditorCommand(uintptr_t value);
    bool PointerInput(IGPWindow* window, const CGPPoint& point, CWidgetInputEvent* event, bool* redraw);
    void SelectionDrag(const char* step, const CGPPoint& start, const CGPPoint& current, bool* redraw);

    std::string m_text;
    uint8_t m_option = 0;
    char m_prefix = 0;
    bool m_singleLine = false;
    bool m_reportsSize = true;
    bool m_takesHits = false;
    bool m_redraws = false;
    int m_keyReport = 0;
    // When not negative, the extent GetExtent answers instead of the text's.
    int32_t m_extent[2] = {-1, -1};
    int32_t m_bullet = 0;
    bool m_bulletRight = false;
    uint8_t m_nibble = 0;
    uint16_t m_paragraph16 = 0;
    uintptr_t m_editState = 0;
    IQXVObject* m_fontSeter = nullptr; // borrowed
    CGPFont m_defaultFont;
    std::vector<RefPtr<IGPWidgetSeatImpl>> m_heldSeats;
    std::vector<RefPtr<IQXVObject>> m_heldObjects;

    bool m_edit = false;
    uintptr_t m_values[2] = {0, 0};
    bool m_frozen = false;
    int32_t m_measured[2] = {0, 0};
    std::vector<std::pair<IGPWidgetSeatImpl*, ArrangeContext*>> m_seats;
    // When set, measuring notes whether the record's re-layout flag is up.
    const TextLayoutRecord* m_watched = nullptr;
    std::vector<std::string> m_log;

private:
    template <typename Frame> static std::string DescribeFrame(const Frame& frame)
    {
        return DescribeFrameValues(frame.wrap, frame.scaleX, frame.scaleY, frame.maxWidth, frame.maxHeight,
                                   frame.painter != nullptr, frame.surface != nullptr,
                                   frame.placeAgent != nullptr);
    }
    static std::string DescribeFrameValues(bool wrap, float scaleX, float scaleY, int32_t maxWidth,
                                           int32_t maxHeight, bool painter, bool surface, bool agent);
    void Log(const char* what, int64_t value);
    void Hold(const char* what, IGPWidgetSeatImpl* seat);
    void HoldObject(const char* what, IQXVObject* object);
};
