/*
 * Makes deep copies of call arguments so that a recorded call no longer depends on the caller's
 * objects.
 */
#include "gui/painting/surface/GPRecordedArguments.h"

#include <new>

#include "common/text/LQText.h"

namespace GPRecordedArguments {

Text CopyText(const char* text)
{
    // Starts as null, so the result is empty if StrDup stores nothing.
    char* copy = nullptr;
    StrDup(text, &copy);
    return Text(copy);
}

std::unique_ptr<CGPShape> CopyShape(const CGPShape* shape)
{
    return std::unique_ptr<CGPShape>(shape != nullptr ? shape->Clone() : nullptr);
}

std::unique_ptr<CGPPath> CopyPath(const CGPPath* path)
{
    return std::unique_ptr<CGPPath>(path != nullptr ? new (std::nothrow) CGPPath(*path) : nullptr);
}

std::unique_ptr<CGPRectList> CopyRegion(const CGPRectList* region)
{
    return std::unique_ptr<CGPRectList>(region != nullptr ? new (std::nothrow) CGPRectList(*region)
                                                          : nullptr);
}

std::unique_ptr<CGPFont> CopyFont(const CGPFont* font)
{
    return std::unique_ptr<CGPFont>(font != nullptr ? font->Clone() : nullptr);
}

CGPPointArray CopyPoints(const CGPPoint* points, int count)
{
    return points != nullptr && count > 0 ? CGPPointArray(points, count) : CGPPointArray();
}

Format::Format(const CGPTextFormat* format) : m_has(format != nullptr)
{
    if (format == nullptr)
        return;
    // This also copies the caller's font pointer, which must be replaced by the clone below or the
    // record would refer to a font it does not own. If cloning fails, the pointer becomes null.
    m_format = *format;
    m_font = CopyFont(format->font);
    m_format.font = m_font.get();
}

} // namespace GPRecordedArguments
