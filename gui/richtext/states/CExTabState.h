#pragma once

#include <cstdint>
#include <vector>

class CExTextElement;

// The tab settings in force in a pass: a stack of settings (key 0 from the text, key 1 the
// paragraph's own), the values of the topmost, and the centre or right tab whose width the
// following elements still take from. See note [tab stops].
class CExTabState
{
public:
    enum Mode : uint8_t
    {
        kLeft = 0,
        kCentre = 1,
        kRight = 2,
    };
    static constexpr uint8_t kTextKey = 0;
    static constexpr uint8_t kParagraphKey = 1;
    // A tab without a width of its own advances by this many average character widths.
    static constexpr int32_t kAverageWidths = 6;

    // A setting of the text: its values are taken and it goes on top.
    void PushSetting(uint8_t width, uint8_t mode, uint8_t style);
    // The end of a setting: the topmost text setting goes and the values come from the one
    // now on top; when none is left, the values in force before the setting come back.
    void PopSetting();
    // The paragraph's default tab replaces an earlier one; width 0 means none.
    void SetParagraphTab(uint8_t width, uint8_t mode, uint8_t style);

    uint8_t GetWidth() const { return m_width; }
    uint8_t GetMode() const { return m_mode; }
    uint8_t GetStyle() const { return m_style; }
    int32_t GetPending() const { return m_pending; }
    int32_t GetPendingOffset() const { return m_pendingOffset; }
    CExTextElement* GetCurrentTab() const { return m_current; }
    bool HasParagraphSetting() const { return m_hasParagraphSetting != 0; }

    // The tab width for a font of the average character width.
    int32_t GetWidthFor(int32_t averageWidth) const;
    // The width of the tab element measured with the tab width, for the tab run width so
    // far; a centre tab moves the pen back. The tab becomes the current one.
    int32_t NextStop(CExTextElement* tab, int32_t width, int32_t tabRunWidth, int32_t* penX);
    // An element of the width that follows; while a centre or right tab is pending it is
    // taken from the pending width, else it adds to the tab run width.
    void TakeFollowing(int32_t elementWidth, int32_t* rowWidth, int32_t* penX, int32_t* tabRunWidth);
    // A row ends: a centre or right tab waits only for the elements of its own row, and what
    // a centre tab left after its text is not carried to the next row.
    void EndRow();
    // A row pass's pen at a tab of the width: the room an earlier centre tab left after its
    // text is made up, and a centre tab moves the pen back by half its width.
    void PlaceForDraw(int32_t tabWidth, bool centred, int32_t* penX);

private:
    struct Setting
    {
        uint8_t key;
        uint8_t width;
        uint8_t mode;
        uint8_t style;
        uint8_t before[3]; // width, mode and style in force when it was pushed
    };
    void TakeTop();

    std::vector<Setting> m_settings; // the top is the back
    uint8_t m_width = 0;
    uint8_t m_mode = 0;
    uint8_t m_style = 0;
    int32_t m_pending = 0;
    int32_t m_pendingOffset = 0;
    CExTextElement* m_current = nullptr; // not owned
    uint8_t m_hasParagraphSetting = 0;
};
