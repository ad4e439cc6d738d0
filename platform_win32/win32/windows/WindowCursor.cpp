#include "platform_win32/win32/windows/WindowCursor.h"

#include <windows.h>

#include <cstring>

#include "GP/IGPBitmap.h"
#include "GP/IGPDragSourceCallback.h"
#include "QXV/IQXVObject.h"
#include "common/graphics/CGPCursor.h"
#include "platform_win32/win32/gdi/GdiBitmaps.h"

namespace {

constexpr int kMaxCursorWidth = 1920;
constexpr int kMaxCursorHeight = 1080;

// The system cursors of the standard numbers 0-11, in number order.
const LPCWSTR kStandardCursors[] = {
    IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,    IDC_CROSS, IDC_SIZENWSE, IDC_SIZENESW,
    IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,    IDC_HAND,     IDC_HELP,
};
static_assert(sizeof kStandardCursors / sizeof kStandardCursors[0] == CGPCursor::kLastStandard + 1);

// The image cursor shown last; it must live while it is the current cursor.
OwnedIcon s_imageCursor;

// A data object's identifier begins with its type name and "_"; other objects answer
// something else or nothing.
bool IsImageObject(IQXVObject* object)
{
    char buffer[kObjectIdBufferSize] = {};
    const char* id = object->GetObjectId(buffer, sizeof buffer, 0);
    constexpr char kPrefix[] = "IGPBitmap_";
    return id != nullptr && ::_strnicmp(id, kPrefix, sizeof kPrefix - 1) == 0;
}

HCURSOR StandardCursor(uint32_t number)
{
    return ::LoadCursorW(nullptr, kStandardCursors[number <= CGPCursor::kLastStandard ? number : 0]);
}

} // namespace

void SetCursorFromValue(const CGPCursor* cursor)
{
    IQXVObject* object = cursor != nullptr ? cursor->GetObject() : nullptr;
    if (object == nullptr) {
        ::SetCursor(StandardCursor(cursor != nullptr ? cursor->GetStandard() : 0));
        return;
    }
    if (!IsImageObject(object)) {
        ::SetCursor(StandardCursor(0));
        return;
    }
    OwnedIcon made = ImageToIconCursor(static_cast<IGPBitmap*>(object), kMaxCursorWidth, kMaxCursorHeight);
    if (!made) {
        ::SetCursor(StandardCursor(0));
        return;
    }
    ::SetCursor(made.Get());
    s_imageCursor = std::move(made);
}

bool ShowDragFeedback(IGPDragSourceCallback* callback, IBDDragData* data, uint32_t effect)
{
    if (callback == nullptr)
        return false;
    CGPCursor cursor;
    callback->GiveFeedback(data, effect, &cursor);
    if (cursor.IsNone())
        return false;
    SetCursorFromValue(&cursor);
    return true;
}
