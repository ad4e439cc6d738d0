/*
 * Logs engine calls as lines of text in m_log and keeps a plain string, m_text, to measure. Most
 * operations describe their arguments in one line, and those with an answer mostly take it from
 * fields a test sets beforehand, such as m_measured, m_keyReport or m_redraws. AppendText,
 * SetText, Clear, ResetElements and Empty change m_text, which GetExtent later measures at the
 * fixed metrics. Seats and objects passed to the rich-text operations go through Hold and
 * HoldObject, which store them next to the log.
 */
#include "gui/widgets/support/RecordingTextEngine.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>

#include "QXV/IQXVObject.h"

namespace {

// Pointers are written as "set" or "none" instead of addresses, so a line is the same in every run
// and can be compared with a fixed string.
std::string Describe(const TextLayoutRequest& request)
{
    char text[160];
    std::snprintf(text, sizeof text, "font %s colour %08X scale %g,%g width %d limit %d frame %s",
                  request.font != nullptr ? "set" : "none", request.color,
                  static_cast<double>(request.scaleX), static_cast<double>(request.scaleY),
                  request.availableWidth, request.heightLimit, request.frame != nullptr ? "set" : "none");
    return text;
}

} // namespace

void RecordingTextEngine::MeasureLayout(const TextLayoutRequest& request, int32_t* width, int32_t* height)
{
    // Read during the call, so the line shows the flag as it stood at this very measurement.
    // Without a watched record the suffix is left out.
    const bool relayout = m_watched != nullptr && m_watched->relayout;
    m_log.push_back("measure " + Describe(request) + (relayout ? " during relayout" : ""));
    *width = m_measured[0];
    *height = m_measured[1];
}

// The size being laid out comes before the request: 40 by 16 starts the line with "layout 40x16
// font".
void RecordingTextEngine::LayoutInto(const TextLayoutRequest& request, int32_t width, int32_t height)
{
    m_log.push_back("layout " + std::to_string(width) + "x" + std::to_string(height) + " " +
                    Describe(request));
}

void RecordingTextEngine::RefreshState(bool relayout)
{
    m_log.push_back(relayout ? "refresh relayout" : "refresh");
}

void RecordingTextEngine::Clear()
{
    m_log.push_back("clear");
    m_text.clear();
}

IGPWidgetSeatImpl* RecordingTextEngine::GetFirstSeat()
{
    return m_seats.empty() ? nullptr : m_seats.front().first;
}

IGPWidgetSeatImpl* RecordingTextEngine::GetNextSeat(IGPWidgetSeatImpl* seat)
{
    // Writing i + 1 < size() keeps an empty list from wrapping, as size() - 1 would. The last seat
    // and an unknown seat both end in null. List a seat only once: the search stops at the first
    // match, so with A, B, A the walk would go from A to B and back without end.
    for (size_t i = 0; i + 1 < m_seats.size(); ++i) {
        if (m_seats[i].first == seat)
            return m_seats[i + 1].first;
    }
    return nullptr;
}

bool RecordingTextEngine::IsSeatOfContext(IGPWidgetSeatImpl* seat, ArrangeContext* context)
{
    for (const auto& entry : m_seats) {
        // The first entry for the seat decides; a seat that is not listed belongs to no context.
        if (entry.first == seat)
            return entry.second == context;
    }
    return false;
}

void RecordingTextEngine::SetSingleLine(bool singleLine)
{
    m_log.push_back(singleLine ? "single line" : "multi line");
    m_singleLine = singleLine;
}

// Takes plain values so that the DescribeFrame template, which works with whatever frame type the
// caller has, only needs to unpack the fields.
std::string RecordingTextEngine::DescribeFrameValues(bool wrap, float scaleX, float scaleY, int32_t maxWidth,
                                                     int32_t maxHeight, bool painter, bool surface,
                                                     bool agent)
{
    char text[160];
    std::snprintf(text, sizeof text, "wrap %d scale %g,%g limits %d,%d painter %s surface %s agent %s",
                  wrap ? 1 : 0, static_cast<double>(scaleX), static_cast<double>(scaleY), maxWidth, maxHeight,
                  painter ? "set" : "none", surface ? "set" : "none", agent ? "set" : "none");
    return text;
}

// Counts characters, not bytes, and takes the longest line. "abc\nd" has a longest line of 3 and 2
// lines, so it measures 24 by 32. Null and empty text both measure 0 by 16, since the count of
// lines starts at 1, and a trailing newline adds a line: "a\n" is 8 by 32.
void RecordingTextEngine::MeasureString(const char* text, int32_t* width, int32_t* height)
{
    // The counters are 64 bits wide so that the products below can be capped at INT32_MAX before
    // they are narrowed.
    int64_t longest = 0;
    int64_t line = 0;
    int64_t lines = 1;
    for (const char* at = text != nullptr ? text : ""; *at != 0; ++at) {
        if (*at == '\n') {
            ++lines;
            line = 0;
        } else if ((static_cast<unsigned char>(*at) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes (10xxxxxx) are skipped, so a character of several bytes
            // counts once, at its lead byte.
            longest = std::max(longest, ++line);
        }
    }
    *width = static_cast<int32_t>(std::min<int64_t>(longest * kCharWidth, INT32_MAX));
    *height = static_cast<int32_t>(std::min<int64_t>(lines * kLineHeight, INT32_MAX));
}

bool RecordingTextEngine::HitElements(IGPWidgetImpl*, CWidgetInputEvent*, const CGPRect&,
                                      const CGPPoint& point, CLQWidgetPlaceAgent*)
{
    m_log.push_back("hit " + std::to_string(point.x) + "," + std::to_string(point.y));
    return m_takesHits;
}

void RecordingTextEngine::AppendText(const char* text, bool flag)
{
    // Null is logged but leaves the text as it was, unlike SetText, where null empties it.
    if (text == nullptr) {
        m_log.push_back("append none");
        return;
    }
    m_log.push_back(std::string("append ") + text + (flag ? " flagged" : ""));
    m_text.append(text);
}

void RecordingTextEngine::ResetElements()
{
    m_log.push_back("reset");
    m_text.clear();
}

void RecordingTextEngine::SetHighlight(int32_t element, bool on)
{
    m_log.push_back("highlight " + std::to_string(element) + (on ? " on" : " off"));
}

void RecordingTextEngine::SetHighlightText(const char* text)
{
    m_log.push_back(std::string("highlight text ") + (text != nullptr ? text : "none"));
}

void RecordingTextEngine::GetExtent(int32_t* width, int32_t* height)
{
    MeasureString(m_text.c_str(), width, height);
    // Each dimension is overridden on its own, and 0 counts as an override: with m_extent {0, -1}
    // the width is 0 and the height still comes from the text.
    if (m_extent[0] >= 0)
        *width = m_extent[0];
    if (m_extent[1] >= 0)
        *height = m_extent[1];
}

void RecordingTextEngine::DrawAligned(IGPSurface*, const CGPRect& rect, uint8_t vertical, uint8_t horizontal)
{
    m_log.push_back("draw " + std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()) + " align " +
                    std::to_string(vertical) + "," + std::to_string(horizontal));
}

// Reports the key as handled whatever it is; the outcome a test wants goes out through report,
// which must not be null. The text is not edited here. Code 0x41 without flags, when not read
// only, logs "key 00000041 0 editing".
bool RecordingTextEngine::HandleKey(uint32_t code, uint32_t flags, bool readOnly, int* report)
{
    char text[64];
    std::snprintf(text, sizeof text, "key %08X %X %s", code, flags, readOnly ? "read only" : "editing");
    m_log.push_back(text);
    *report = m_keyReport;
    return true;
}

void RecordingTextEngine::SetText(const char* text)
{
    // The log tells null from an empty string, though both leave m_text empty.
    m_log.push_back(std::string("set text ") + (text != nullptr ? text : "none"));
    m_text = text != nullptr ? text : "";
}

void RecordingTextEngine::Empty()
{
    m_log.push_back("empty");
    m_text.clear();
}

void RecordingTextEngine::OnFocus(bool focused, IGPWindow* window)
{
    m_log.push_back(std::string(focused ? "focus" : "blur") + (window != nullptr ? " window" : " no window"));
}

void RecordingTextEngine::AttachWindow(IGPWindow* window)
{
    m_log.push_back(window != nullptr ? "window set" : "window none");
}

void RecordingTextEngine::AddAttachment(const char* text, uint8_t value, uint32_t)
{
    m_log.push_back(std::string("attachment ") + (text != nullptr ? text : "none") + " " +
                    std::to_string(value));
}

void RecordingTextEngine::AddWidget(IGPWidgetSeatImpl* seat, bool fill, uint32_t)
{
    Hold(fill ? "widget filling" : "widget", seat);
}

void RecordingTextEngine::AddHyperLink(const char* text, int32_t value, const char* target)
{
    m_log.push_back(std::string("hyperlink ") + (text != nullptr ? text : "none") + " " +
                    std::to_string(value) + " " + (target != nullptr ? target : "none"));
}

void RecordingTextEngine::AddHyperLinkBegin(int32_t value, const char* target)
{
    m_log.push_back("hyperlink begin " + std::to_string(value) + " " + (target != nullptr ? target : "none"));
}

void RecordingTextEngine::AddImage(IQXVObject* image, bool a, bool b, bool c, uint32_t)
{
    // The flags print as 0 or 1, as in "image 1 0 0". The temporary string lives until the whole
    // call ends, so the pointer from c_str() stays valid inside HoldObject.
    HoldObject(("image " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c)).c_str(),
               image);
}

IQXVObject* RecordingTextEngine::AddOpenshut(IGPWidget2* owner, int32_t width, bool ownFlag, uint32_t)
{
    m_log.push_back("openshut " + std::to_string(width) + " " + std::to_string(ownFlag ? 1 : 0) +
                    (owner != nullptr ? "" : " no owner"));
    // No object is made for this element, so the caller gets null.
    return nullptr;
}

void RecordingTextEngine::AddPasswordChar(const char* text, bool whole)
{
    m_log.push_back(std::string("password char ") + (text != nullptr ? text : "none") +
                    (whole ? " whole" : ""));
}

void RecordingTextEngine::AddTabSetting(uint8_t a, uint8_t b, uint8_t c)
{
    m_log.push_back("tab setting " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
}

bool RecordingTextEngine::SetFontOfSelection(int kind, int64_t a, int64_t b, int64_t c, int64_t d)
{
    char text[160];
    // PRId64 gives the right format for int64_t, whose underlying type differs between platforms.
    // Even five values of full length fit the buffer.
    std::snprintf(text, sizeof text, "font %d %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64, kind, a, b, c,
                  d);
    m_log.push_back(text);
    return true;
}

void RecordingTextEngine::EditorCommand(uintptr_t value)
{
    m_log.push_back("command " + std::to_string(value));
}

bool RecordingTextEngine::PointerInput(IGPWindow*, const CGPPoint& point, CWidgetInputEvent*, bool* redraw)
{
    m_log.push_back("pointer " + std::to_string(point.x) + "," + std::to_string(point.y));
    *redraw = m_redraws;
    return true;
}

// The step is pasted into the line as it is and must not be null. The redraw answer is the same
// m_redraws that PointerInput gives.
void RecordingTextEngine::SelectionDrag(const char* step, const CGPPoint& start, const CGPPoint& current,
                                        bool* redraw)
{
    m_log.push_back(std::string("drag ") + step + " " + std::to_string(start.x) + "," +
                    std::to_string(start.y) + " " + std::to_string(current.x) + "," +
                    std::to_string(current.y));
    *redraw = m_redraws;
}

void RecordingTextEngine::Log(const char* what, int64_t value)
{
    m_log.push_back(std::string(what) + " " + std::to_string(value));
}

// A null seat is logged with " none" and not stored, so m_heldSeats has no null entries. Clearing
// the text does not release what is held; the references last as long as the vector keeps them.
void RecordingTextEngine::Hold(const char* what, IGPWidgetSeatImpl* seat)
{
    m_log.push_back(std::string(what) + (seat != nullptr ? "" : " none"));
    if (seat != nullptr)
        m_heldSeats.emplace_back(seat);
}

void RecordingTextEngine::HoldObject(const char* what, IQXVObject* object)
{
    m_log.push_back(std::string(what) + (object != nullptr ? "" : " none"));
    if (object != nullptr)
        m_heldObjects.emplace_back(object);
}
