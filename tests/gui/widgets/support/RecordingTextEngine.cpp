#include "gui/widgets/support/RecordingTextEngine.h"

#include <cstdio>

namespace {

std::string Describe(const TextLayoutRequest& request)
{
    char text[160];
    std::snprintf(text, sizeof text, "font %s colour %08X scale %g,%g width %d limit %d frame %s",
                  request.font != nullptr ? "set" : "none", request.color,
                  static_cast<double>(request.scaleX), static_cast<double>(request.scaleY),
                  request.availableWidth, request.heightLimit, request.frame != nullptr ? "set" : "none");
    return text;
}

} // namespace

void RecordingTextEngine::MeasureLayout(const TextLayoutRequest& request, int32_t* width, int32_t* height)
{
    const bool relayout = m_watched != nullptr && m_watched->relayout;
    m_log.push_back("measure " + Describe(request) + (relayout ? " during relayout" : ""));
    *width = m_measured[0];
    *height = m_measured[1];
}

void RecordingTextEngine::LayoutInto(const TextLayoutRequest& request, int32_t width, int32_t height)
{
    m_log.push_back("layout " + std::to_string(width) + "x" + std::to_string(height) + " " +
                    Describe(request));
}

void RecordingTextEngine::RefreshState(bool relayout)
{
    m_log.push_back(relayout ? "refresh relayout" : "refresh");
}

void RecordingTextEngine::Clear()
{
    m_log.push_back("clear");
}

IGPWidgetSeatImpl* RecordingTextEngine::GetFirstSeat()
{
    return m_seats.empty() ? nullptr : m_seats.front().first;
}

IGPWidgetSeatImpl* RecordingTextEngine::GetNextSeat(IGPWidgetSeatImpl* seat)
{
    for (size_t i = 0; i + 1 < m_seats.size(); ++i) {
        if (m_seats[i].first == seat)
            return m_seats[i + 1].first;
    }
    return nullptr;
}

bool RecordingTextEngine::IsSeatOfContext(IGPWidgetSeatImpl* seat, ArrangeContext* context)
{
    for (const auto& entry : m_seats) {
        if (entry.first == seat)
            return entry.second == context;
    }
    return false;
}

void RecordingTextEngine::SetSingleLine(bool singleLine)
{
    m_log.push_back(singleLine ? "single line" : "multi line");
}
