/*
 * Answers a font's screen metrics and text sizes from memory once they are known. Metrics are read
 * from GDI on demand; sizes are supplied by callers, who try FindMeasure and hand a new result to
 * KeepMeasure. Each font guards its own data with m_lock, while two process-wide counters are
 * shared by all fonts.
 */
#include "platform_win32/win32/gdi/GdiCachedFont.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<int64_t> s_metricsReads{0};
// Follows the sum of all fonts' m_sizes: a new entry adds one and ForgetMeasures takes a font's
// whole count off.
std::atomic<int64_t> s_keptMeasures{0};

} // namespace

GdiCachedFont::~GdiCachedFont()
{
    std::lock_guard<std::mutex> hold(m_lock);
    ForgetMeasures();
}

void GdiCachedFont::ForgetMeasures() const
{
    s_keptMeasures.fetch_sub(static_cast<int64_t>(m_sizes.size()), std::memory_order_relaxed);
    m_sizes.clear();
}

int64_t GdiCachedFont::GetKeptMeasures()
{
    return s_keptMeasures.load(std::memory_order_relaxed);
}

bool GdiCachedFont::GetScreenMetrics(TEXTMETRICW& metrics) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_metrics) {
        ScreenDC screen;
        if (!screen.Get() || !m_font)
            return false;
        HGDIOBJ previous = ::SelectObject(screen.Get(), m_font.Get());
        TEXTMETRICW read{};
        s_metricsReads.fetch_add(1, std::memory_order_relaxed);
        const bool known = previous != nullptr && ::GetTextMetricsW(screen.Get(), &read);
        // The previous font goes back on the failure path too, so the cached font does not stay
        // selected in the screen's context.
        if (previous != nullptr)
            ::SelectObject(screen.Get(), previous);
        if (!known)
            return false;
        m_metrics = read;
    }
    metrics = *m_metrics;
    return true;
}

int64_t GdiCachedFont::GetScreenMetricsReads()
{
    return s_metricsReads.load(std::memory_order_relaxed);
}

std::string GdiCachedFont::KeyOf(const GdiMeasureState& state, std::u16string_view text)
{
    // The state has a fixed size, so the text always starts at the same offset and two different
    // pairs cannot share a key. With 4-byte ints, "ab" gives 16 + 4 = 20 bytes.
    std::string key(sizeof state + text.size() * sizeof(char16_t), '\0');
    std::memcpy(key.data(), &state, sizeof state);
    if (!text.empty())
        std::memcpy(key.data() + sizeof state, text.data(), text.size() * sizeof(char16_t));
    return key;
}

bool GdiCachedFont::FindMeasure(const GdiMeasureState& state, std::u16string_view text, int* size) const
{
    const std::string key = KeyOf(state, text);
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_sizes.find(key);
    if (found == m_sizes.end())
        return false;
    size[0] = found->second.first;
    size[1] = found->second.second;
    return true;
}

void GdiCachedFont::KeepMeasure(const GdiMeasureState& state, std::u16string_view text, const int* size) const
{
    std::string key = KeyOf(state, text);
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_sizes.size() >= kMeasureRoom ||
        s_keptMeasures.load(std::memory_order_relaxed) >= kProcessMeasureRoom)
        ForgetMeasures();
    // Other fonts may hold the whole room: then the measure is not kept.
    if (s_keptMeasures.load(std::memory_order_relaxed) >= kProcessMeasureRoom)
        return;
    // The second member is true only for a new key; replacing a size leaves the count alone.
    if (m_sizes.insert_or_assign(std::move(key), std::make_pair(size[0], size[1])).second)
        s_keptMeasures.fetch_add(1, std::memory_order_relaxed);
}
