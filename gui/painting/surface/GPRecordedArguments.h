#pragma once

#include <cstdlib>
#include <memory>
#include <optional>

#include "GP/CGPTextFormat.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPointArray.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/shapes/CGPPath.h"
#include "gui/painting/shapes/CGPShape.h"

// The private copies a recording surface keeps of the arguments of a drawing call. A copy
// that cannot be made for want of memory is empty (null), as if the caller had passed none.
namespace GPRecordedArguments {

struct FreeText
{
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

// An empty text is kept as null, which surfaces read as empty.
Text CopyText(const char* text);
std::unique_ptr<CGPShape> CopyShape(const CGPShape* shape);
std::unique_ptr<CGPPath> CopyPath(const CGPPath* path);
std::unique_ptr<CGPRectList> CopyRegion(const CGPRectList* region);
std::unique_ptr<CGPFont> CopyFont(const CGPFont* font);
// Null or a count <= 0 gives an empty array.
CGPPointArray CopyPoints(const CGPPoint* points, int count);

// A copy of an optional value argument: the replay passes null where the call passed null.
// No value is made for null (most pens and brushes come as null).
template <typename T> class Optional
{
public:
    explicit Optional(const T* value)
    {
        if (value != nullptr)
            m_value.emplace(*value);
    }
    const T* Get() const { return m_value ? &*m_value : nullptr; }

private:
    std::optional<T> m_value;
};

// The whole text-format record, its font replaced by a clone.
class Format
{
public:
    explicit Format(const CGPTextFormat* format);
    const CGPTextFormat* Get() const { return m_has ? &m_format : nullptr; }

private:
    bool m_has;
    CGPTextFormat m_format{};
    std::unique_ptr<CGPFont> m_font;
};

// Calls draw(points, count) with a recorded point list.
template <typename Draw> void WithPoints(const CGPPointArray& points, const Draw& draw)
{
    int count = 0;
    const CGPPoint* data = points.GetData(count);
    draw(data, count);
}

} // namespace GPRecordedArguments
