#include "gui/richtext/states/CExTabState.h"

#include <algorithm>

#include "gui/richtext/elements/CExTextElement.h"

// note [tab stops]
// A left tab reaches the next multiple of its width: its element is w - (run width mod w)
// wide. A centre or right tab is w wide and leaves w pending; each following element is
// taken from the pending width, so that the text after the tab ends at (right) or centres
// on (centre) the stop: the row width loses what the element covers and the pen its d-th
// part (d = 2 centre, 1 right), and the tab shrinks to what is still pending. Once an
// element covers the rest, the tab is 0 wide and the overflow adds to the tab run width.

void CExTabState::PushSetting(uint8_t width, uint8_t mode, uint8_t style)
{
    m_settings.push_back({kTextKey, width, mode, style, {m_width, m_mode, m_style}});
    TakeTop();
}

void CExTabState::PopSetting()
{
    const auto text = std::find_if(m_settings.rbegin(), m_settings.rend(),
                                   [](const Setting& setting) { return setting.key == kTextKey; });
    if (text == m_settings.rend())
        return;
    const Setting ended = *text;
    m_settings.erase(std::next(text).base());
    if (!m_settings.empty()) {
        TakeTop();
        return;
    }
    // Without this the only setting of a text would never end.
    m_width = ended.before[0];
    m_mode = ended.before[1];
    m_style = ended.before[2];
}

void CExTabState::SetParagraphTab(uint8_t width, uint8_t mode, uint8_t style)
{
    std::erase_if(m_settings, [](const Setting& setting) { return setting.key == kParagraphKey; });
    m_hasParagraphSetting = 0;
    TakeTop();
    if (width == 0)
        return;
    m_settings.push_back({kParagraphKey, width, mode, style, {m_width, m_mode, m_style}});
    m_hasParagraphSetting = 1;
    TakeTop();
}

void CExTabState::TakeTop()
{
    if (m_settings.empty())
        return;
    const Setting& top = m_settings.back();
    m_width = top.width;
    m_mode = top.mode;
    m_style = top.style;
}

int32_t CExTabState::GetWidthFor(int32_t averageWidth) const
{
    if (m_width != 0)
        return m_width;
    return kAverageWidths * std::clamp(averageWidth, 0, 0xffff);
}

int32_t CExTabState::NextStop(CExTextElement* tab, int32_t width, int32_t tabRunWidth, int32_t* penX)
{
    m_current = tab;
    m_pending = 0;
    if (width <= 0)
        return 0;
    switch (m_mode) {
    case kLeft:
        return width - ((tabRunWidth % width) + width) % width;
    case kCentre:
        m_pending = width;
        if (penX != nullptr)
            *penX -= width / 2;
        return width;
    case kRight:
        m_pending = width;
        return width;
    default:
        return width;
    }
}

void CExTabState::TakeFollowing(int32_t elementWidth, int32_t* rowWidth, int32_t* penX, int32_t* tabRunWidth)
{
    if (m_pending <= 0 || m_current == nullptr) {
        *tabRunWidth += elementWidth;
        return;
    }
    const int32_t part = m_mode == kCentre ? 2 : 1;
    if (elementWidth >= m_pending) {
        *rowWidth -= m_pending;
        *penX -= m_pending / part;
        *tabRunWidth += elementWidth - m_pending;
        m_current->SetWidth(0);
        m_pending = 0;
        return;
    }
    m_pending -= elementWidth;
    *rowWidth -= elementWidth;
    *penX -= elementWidth / part;
    m_current->SetWidth(m_pending);
}

void CExTabState::EndRow()
{
    m_pending = 0;
    m_current = nullptr;
    m_pendingOffset = 0;
}

// The text after a centre tab of final width w starts w / 2 into the tab, so that it centres
// on the stop the layout measured; the w / 2 it leaves after the text is made up at the next
// tab of the row, where the layout counted it.
void CExTabState::PlaceForDraw(int32_t tabWidth, bool centred, int32_t* penX)
{
    *penX += m_pendingOffset;
    m_pendingOffset = 0;
    if (centred) {
        m_pendingOffset = tabWidth / 2;
        *penX -= m_pendingOffset;
    }
}
