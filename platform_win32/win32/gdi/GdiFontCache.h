#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform_win32/win32/gdi/GdiCachedFont.h"

// A font from a font cache; the font lives while the cache or any caller holds it.
using SharedGdiFont = std::shared_ptr<const GdiCachedFont>;

// What CreateFontW is told about a font besides the fixed precision, quality and pitch.
struct GdiFontKey
{
    std::string_view face; // UTF-8, borrowed for the lookup; never empty
    int height = 0;
    int width = 0;
    int escapement = 0; // tenths of a degree
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// note [font cache]
// Text is measured and drawn a call at a time, and each call selects the font of its
// descriptor; a list of many rows measures the same few fonts thousands of times. The
// cache answers a key it has seen with the font it made for it, so one font is made per
// key while it is kept. It keeps at most its room of fonts that no caller holds: making a
// new one drops the least recently asked of those, while a font a caller still holds is
// never deleted under it (it may be selected into a device context). The fonts it still
// keeps are deleted with it, and what was measured in a font goes with the font. Safe from
// any thread.
class GdiFontCache
{
public:
    explicit GdiFontCache(size_t room);
    ~GdiFontCache();
    GdiFontCache(const GdiFontCache&) = delete;
    GdiFontCache& operator=(const GdiFontCache&) = delete;

    // The process's cache, deleted (with its fonts) when the platform library unloads.
    static GdiFontCache& Process();

    // The font of the key, made on first use; null when GDI cannot make it (nothing is
    // kept then, so a later call tries again).
    [[nodiscard]] SharedGdiFont Get(const GdiFontKey& key);
    // Deletes the kept fonts no caller holds.
    void DropUnused();
    size_t GetCount() const;

private:
    struct Entry
    {
        std::string face;
        GdiFontKey key; // its face views the entry's own face
        SharedGdiFont font;
    };

    static GdiFont Make(const GdiFontKey& key);
    // Drops unheld entries from the least recently asked end until at most room remain.
    void Evict(size_t room);

    const size_t m_room;
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<Entry>> m_entries; // most recently asked first; guarded by m_lock
};
