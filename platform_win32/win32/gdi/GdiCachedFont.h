#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform_win32/win32/Win32Handles.h"

// What a text's measure depends on besides its font and its characters: the device
// context's letter spacing and resolution, and the turn the run is measured at.
struct GdiMeasureState
{
    int extra = 0; // SetTextCharacterExtra
    int dpiX = 0;
    int dpiY = 0;
    int angle = 0; // degrees
};

// A font the font cache keeps (see note [font cache]) with what has been measured in it:
// its screen metrics, read once, and the sizes of the texts measured in it, so that a text
// measured again answers without asking GDI. The measures are those of device contexts in
// the plain mapping mode and graphics mode (GdiMeasureState says the rest). A font keeps at
// most kMeasureRoom measures, and all fonts together at most kProcessMeasureRoom: a font
// whose next measure would pass either forgets its own and starts again, and does not keep
// it when the other fonts hold the whole room. Safe from any thread.
class GdiCachedFont
{
public:
    static constexpr size_t kMeasureRoom = 4096;
    static constexpr int64_t kProcessMeasureRoom = 16384;

    explicit GdiCachedFont(GdiFont font) : m_font(std::move(font)) {}
    ~GdiCachedFont();
    GdiCachedFont(const GdiCachedFont&) = delete;
    GdiCachedFont& operator=(const GdiCachedFont&) = delete;

    HFONT Get() const { return m_font.Get(); }

    // The font's metrics on the screen, read at the first call; false when they cannot be.
    [[nodiscard]] bool GetScreenMetrics(TEXTMETRICW& metrics) const;
    // The screen metrics read from GDI so far, by every cached font. Safe from any thread.
    static int64_t GetScreenMetricsReads();
    // The measures all fonts keep now. Safe from any thread.
    static int64_t GetKeptMeasures();
    // The size (width, height) kept for the UTF-16 text in the state; false when none is.
    [[nodiscard]] bool FindMeasure(const GdiMeasureState& state, std::u16string_view text, int* size) const;
    void KeepMeasure(const GdiMeasureState& state, std::u16string_view text, const int* size) const;

private:
    static std::string KeyOf(const GdiMeasureState& state, std::u16string_view text);
    // Forgets the measures; m_lock is held.
    void ForgetMeasures() const;

    GdiFont m_font;
    mutable std::mutex m_lock;
    mutable std::optional<TEXTMETRICW> m_metrics;                         // guarded by m_lock
    mutable std::unordered_map<std::string, std::pair<int, int>> m_sizes; // guarded by m_lock
};
