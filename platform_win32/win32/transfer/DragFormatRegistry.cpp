#include "platform_win32/win32/transfer/DragFormatRegistry.h"

#include <windows.h>

#include <memory>
#include <new>

#include "common/values/CLQBDPropBag.h"

namespace {

// The registry: the format number under the base name. Made on first use, on the
// user-interface thread.
std::unique_ptr<CLQBDPropBag> s_registry;

// The system name as UTF-16; the name is ASCII, so the wide call registers the same atom
// the ANSI one would.
constexpr wchar_t kFormatName[] = L"636167_custom_321123@qxv.transfer.1";
static_assert(sizeof kFormatName / sizeof kFormatName[0] ==
              sizeof kDragFormatBaseName + sizeof kDragFormatSuffix);
static_assert(sizeof kFormatName / sizeof kFormatName[0] <= 128, "the system takes at most 127 characters");

} // namespace

uint32_t RegisterDragClipboardFormat()
{
    if (!s_registry) {
        s_registry.reset(new (std::nothrow) CLQBDPropBag(CaseFold::On));
        if (!s_registry)
            return ::RegisterClipboardFormatW(kFormatName);
    }
    uint32_t known = s_registry->GetUInt(kDragFormatBaseName);
    if (known != 0)
        return known;
    uint32_t format = ::RegisterClipboardFormatW(kFormatName);
    if (format != 0)
        s_registry->SetUInt(kDragFormatBaseName, &format);
    return format;
}

void DestroyDragFormatRegistry()
{
    s_registry.reset();
}
