#include "platform_win32/win32/gdi/GdiFontCache.h"

#include <algorithm>

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

namespace {

// Fonts kept beyond those in use: a dialog shows a handful of fonts, a designer a few
// dozen, and a font that comes back after being dropped is made again.
constexpr size_t kProcessFontRoom = 64;

bool SameKey(const GdiFontKey& a, const GdiFontKey& b)
{
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.strikeOut == b.strikeOut &&
           a.face == b.face;
}

} // namespace

GdiFontCache::GdiFontCache(size_t room) : m_room(room) {}

GdiFontCache::~GdiFontCache()
{
    std::lock_guard<std::mutex> hold(m_lock);
    CountKeptObject(-static_cast<int>(m_entries.size()));
    m_entries.clear();
}

GdiFontCache& GdiFontCache::Process()
{
    static GdiFontCache s_cache(kProcessFontRoom);
    return s_cache;
}

SharedGdiFont GdiFontCache::Get(const GdiFontKey& key)
{
    std::lock_guard<std::mutex> hold(m_lock);
    auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [&key](const std::unique_ptr<Entry>& entry) { return SameKey(entry->key, key); });
    if (found != m_entries.end()) {
        std::rotate(m_entries.begin(), found, found + 1);
        return m_entries.front()->font;
    }
    GdiFont made = Make(key);
    if (!made)
        return nullptr;
    auto entry = std::make_unique<Entry>();
    entry->face.assign(key.face);
    entry->key = key;
    entry->key.face = entry->face; // the entry lives on the heap, so the view stays valid
    entry->font = std::make_shared<const GdiCachedFont>(std::move(made));
    SharedGdiFont font = entry->font;
    m_entries.insert(m_entries.begin(), std::move(entry));
    CountKeptObject(1);
    Evict(m_room);
    return font;
}

void GdiFontCache::DropUnused()
{
    std::lock_guard<std::mutex> hold(m_lock);
    Evict(0);
}

size_t GdiFontCache::GetCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_entries.size();
}

// A font whose only holder is the cache is selected nowhere: every selection holds it.
void GdiFontCache::Evict(size_t room)
{
    for (size_t index = m_entries.size(); index > 0 && m_entries.size() > room; --index) {
        if (m_entries[index - 1]->font.use_count() != 1)
            continue;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index - 1));
        CountKeptObject(-1);
    }
}

GdiFont GdiFontCache::Make(const GdiFontKey& key)
{
    char16_t* wide = Utf8ToUtf16(std::string(key.face).c_str());
    if (wide == nullptr)
        return GdiFont();
    GdiFont made(CountMade(
        ::CreateFontW(key.height, key.width, key.escapement, 0, key.bold ? FW_BOLD : FW_NORMAL,
                      key.italic ? TRUE : FALSE, key.underline ? TRUE : FALSE, key.strikeOut ? TRUE : FALSE,
                      ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, reinterpret_cast<const wchar_t*>(wide))));
    FreeAndNull(wide);
    return made;
}
