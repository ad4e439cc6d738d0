/*
 * Logs calls as lines of text and answers from preset fields, and turns a graph's root object into
 * bytes and back. The core and its tool keep separate logs, while the edit cursor writes through a
 * pointer into a log it is given; in the combined core that is the core's own, so their lines
 * interleave in call order. The stream code stands apart from the logging and works only on the
 * root object and stream passed to it.
 */
#include "gui/layouts/composites/CGraphPlotter.h"

#include <cstring>
#include <new>

namespace {

// Four characters with no terminating zero, so it is compared and written by length, not as a C
// string.
constexpr char kGraphMark[4] = {'G', 'R', 'P', 'H'};
// A name longer than this is taken for a damaged stream.
constexpr uint32_t kGraphLongestName = 1u << 20;

std::string PointText(const CGPPoint& point)
{
    // Appended piece by piece: GCC 12 at -O3 misreads the chained form as an overlapping copy.
    std::string text = "(";
    text += std::to_string(point.x);
    text += ',';
    text += std::to_string(point.y);
    text += ')';
    return text;
}

// A click pressed at (2,3) and now at (5,7) in a 90 by 40 widget reads "0 p(2,3) v(2,3) c(5,7)
// r(0,0,90,40)" when the previous point equals the press. The one-byte kind is printed as a number
// because to_string promotes it to an integer.
std::string ToolRecordText(const GraphToolRecord& record)
{
    const CGPRect& r = record.widgetRect;
    return std::to_string(record.kind) + " p" + PointText(record.press) + " v" + PointText(record.previous) +
           " c" + PointText(record.current) + " r(" + std::to_string(r.left) + "," + std::to_string(r.top) +
           "," + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. Each byte is widened to unsigned before shifting, so a
// top byte of 128 or more does not shift into a sign bit. On a short read the caller's value stays
// untouched.
bool ReadGraphNumber(ICOByteStream* stream, uint32_t* value)
{
    uint8_t bytes[4] = {};
    if (stream->Read(bytes, 1, 4) != 4)
        return false;
    *value =
        uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    return true;
}

bool WriteGraphNumber(ICOByteStream* stream, uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return stream->Write(bytes, 1, 4) == 4;
}

} // namespace

uintptr_t CGraphTool::Compute(const GraphToolRecord& record, uintptr_t* out)
{
    // The number returned is incremented first, so the first call answers 1, and *out is cleared
    // on every call that passes it.
    m_log.push_back("compute " + ToolRecordText(record));
    if (out != nullptr)
        *out = 0;
    return ++m_computed;
}

void CGraphTool::Start(uintptr_t value)
{
    m_log.push_back("start " + std::to_string(value));
}

bool CGraphTool::DrawFeedback(IGPSurface* surface, const GraphToolRecord& record, uintptr_t*)
{
    m_log.push_back(std::string("feedback ") + (surface != nullptr ? "" : "nowhere ") +
                    ToolRecordText(record));
    return m_feedbackAnswer;
}

void CGraphTool::End(IGPSurface*, const GraphToolRecord& record, uintptr_t*)
{
    m_log.push_back("end " + ToolRecordText(record));
}

void CGraphTool::Click(uintptr_t value)
{
    m_log.push_back("click " + std::to_string(value));
}

CGraphPlotter::~CGraphPlotter() = default;

bool CGraphPlotter::Execute(uint32_t key, uint32_t flags, uintptr_t, int32_t* count)
{
    m_log.push_back("key " + std::to_string(key) + "," + std::to_string(flags));
    // The count is stored even when it is zero, so a caller can see that the key ran nothing as
    // well as get false.
    if (count != nullptr)
        *count = m_actionsPerKey;
    return m_actionsPerKey > 0;
}

void CGraphPlotter::Draw(IGPSurface*, const CGPPoint& origin)
{
    m_log.push_back("draw " + std::to_string(origin.x) + "," + std::to_string(origin.y));
}

bool CGraphPlotter::GetExtent(int32_t* width, int32_t* height)
{
    // Without an extent both outputs keep the caller's values; with one, neither pointer may be
    // null.
    if (!m_hasExtent)
        return false;
    *width = m_extent[0];
    *height = m_extent[1];
    return true;
}

bool CGraphPlotter::GetCursorAt(const CGPPoint& point, CGPCursor* cursor)
{
    // Recorded before the check, so queries answered with false are listed too.
    m_cursorQueries.push_back(point);
    if (!m_hasCursor)
        return false;
    cursor->Assign(m_cursor);
    return true;
}

bool CGraphPlotter::TakeText(const char* text)
{
    // Null is replaced before the string is built, since a std::string must not be made from a
    // null pointer. Refused text is logged as well.
    m_log.push_back(std::string("text ") + (text != nullptr ? text : "<null>"));
    return m_takesText;
}

void CGraphPlotter::OnFocus(IGPWindow* window, bool focused)
{
    m_log.push_back(std::string("core focus ") + (focused ? "on" : "off") +
                    (window != nullptr ? " window" : ""));
}

void CLQEditCursor::OnFocus(bool focused)
{
    m_log->push_back(std::string("cursor focus ") + (focused ? "on" : "off"));
}

void CLQEditCursor::OnStateChanged(uint32_t code, uint32_t previous, uint32_t current)
{
    m_log->push_back("cursor state " + std::to_string(code) + "," + std::to_string(previous) + "," +
                     std::to_string(current));
}

void CLQEditCursor::Draw(IGPSurface*, WidgetDrawContext*)
{
    m_log->push_back("cursor draw");
}

CGraphObject* CLQSerializeGraph::Read(ICOByteStream* stream, uint32_t)
{
    if (stream == nullptr)
        return nullptr;
    char mark[4] = {};
    uint32_t length = 0;
    // The checks run in stream order and stop at the first failure. The length is tested before
    // the name's buffer is allocated, so a damaged number cannot ask for gigabytes; 1048576 still
    // passes.
    if (stream->Read(mark, 1, 4) != 4 || std::memcmp(mark, kGraphMark, 4) != 0 ||
        !ReadGraphNumber(stream, &length) || length > kGraphLongestName)
        return nullptr;
    std::string name(length, '\0');
    uint32_t objects = 0;
    // An empty name has no bytes in the stream, so its read is skipped and the count follows the
    // length directly.
    if ((length > 0 && stream->Read(name.data(), 1, length) != length) || !ReadGraphNumber(stream, &objects))
        return nullptr;
    return new (std::nothrow) CGraphObject(std::move(name), objects);
}

bool CLQSerializeGraph::Write(CGraphObject* root, ICOByteStream* stream, uint32_t)
{
    if (root == nullptr || stream == nullptr)
        return false;
    const std::string& name = root->GetName();
    const auto length = static_cast<uint32_t>(name.size());
    // Must keep the field order that Read expects. A name "ab" takes 4 + 4 + 2 + 4 = 14 bytes. The
    // first short write skips the remaining fields, but what was already written stays in the
    // stream.
    return stream->Write(kGraphMark, 1, 4) == 4 && WriteGraphNumber(stream, length) &&
           (length == 0 || stream->Write(name.data(), 1, length) == length) &&
           WriteGraphNumber(stream, root->GetObjectCount());
}
