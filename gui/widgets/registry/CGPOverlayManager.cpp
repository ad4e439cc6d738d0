#include "gui/widgets/registry/CGPOverlayManager.h"

#include <algorithm>
#include <new>

// note [overlay reports]
// An overlay reports "1" under each of its keys in every horizontal pass until its first
// vertical pass, and "2" under each key in that vertical pass, after which it is announced
// and silent until it is forgotten (destroyed). Each report calls the sink once per number
// subscribed under a key, numbers in subscription order, keys in the order the overlay built
// them. The vertical pass hands all its keys at once: recording the overlay after its first
// key would silence the rest. Numbers are copied before calling out, since the sink may
// subscribe or unsubscribe while it is told.

bool CGPOverlayManager::CGPOverlayNotifiers::RemoveNumber(int32_t number)
{
    auto at = std::find(m_numbers.begin(), m_numbers.end(), number);
    if (at == m_numbers.end())
        return false;
    m_numbers.erase(at);
    return true;
}

CGPOverlayManager::~CGPOverlayManager()
{
    m_sink = nullptr;
    m_announcedIndex.clear();
    m_announced.clear();
    m_keys.clear();
}

void CGPOverlayManager::Subscribe(int32_t number, const char* key)
{
    CGPOverlayNotifiers* notifiers = GetNotifiers(key, true);
    if (notifiers == nullptr)
        return;
    try {
        notifiers->Append(number);
    } catch (const std::bad_alloc&) {
        // The subscription is not made; an entry left empty reports nothing.
    }
}

bool CGPOverlayManager::Unsubscribe(int32_t number, const char* key)
{
    if (key == nullptr)
        return false;
    auto found = m_keys.find(key);
    if (found == m_keys.end() || !found->second->RemoveNumber(number))
        return false;
    if (found->second->GetNumbers().empty())
        m_keys.erase(found);
    return true;
}

CGPOverlayManager::CGPOverlayNotifiers* CGPOverlayManager::GetNotifiers(const char* key, bool create)
{
    if (key == nullptr)
        return nullptr;
    try {
        std::string text(key);
        if (text.size() > kMaxKeyLength)
            return nullptr;
        auto found = m_keys.find(text);
        if (found != m_keys.end())
            return found->second.Get();
        if (!create)
            return nullptr;
        auto made = RefPtr<CGPOverlayNotifiers>::Adopt(new (std::nothrow) CGPOverlayNotifiers);
        if (!made)
            return nullptr;
        return m_keys.emplace(std::move(text), std::move(made)).first->second.Get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CGPOverlayManager::IsListening(IGPWidgetImpl* overlay) const
{
    return m_sink != nullptr && overlay != nullptr && !IsAnnounced(overlay);
}

bool CGPOverlayManager::IsAnnounced(IGPWidgetImpl* overlay) const
{
    return m_announcedIndex.find(overlay) != m_announcedIndex.end();
}

void CGPOverlayManager::AnnounceFirst(const std::vector<std::string>& keys, IGPWidgetImpl* overlay)
{
    if (IsListening(overlay))
        Report("1", keys, overlay);
}

void CGPOverlayManager::AnnounceSecond(const std::vector<std::string>& keys, IGPWidgetImpl* overlay)
{
    if (!IsListening(overlay))
        return;
    try {
        m_announced.push_back(overlay);
        m_announcedIndex.emplace(overlay, std::prev(m_announced.end()));
    } catch (const std::bad_alloc&) {
        // Not recorded: the overlay reports again in its next vertical pass.
        if (!m_announced.empty() && m_announced.back() == overlay && !IsAnnounced(overlay))
            m_announced.pop_back();
    }
    Report("2", keys, overlay);
}

void CGPOverlayManager::Forget(IGPWidgetImpl* overlay)
{
    auto found = m_announcedIndex.find(overlay);
    if (found == m_announcedIndex.end())
        return;
    m_announced.erase(found->second);
    m_announcedIndex.erase(found);
}

void CGPOverlayManager::Report(const char* report, const std::vector<std::string>& keys,
                               IGPWidgetImpl* overlay)
{
    const auto address = static_cast<int64_t>(reinterpret_cast<intptr_t>(overlay));
    for (const std::string& key : keys) {
        if (m_sink == nullptr)
            return;
        auto found = m_keys.find(key);
        if (found == m_keys.end() || found->second->GetNumbers().empty())
            continue;
        std::vector<int32_t> numbers;
        try {
            numbers = found->second->GetNumbers();
        } catch (const std::bad_alloc&) {
            continue;
        }
        for (int32_t number : numbers) {
            if (m_sink == nullptr)
                return;
            m_sink->Notify(report, static_cast<uint32_t>(number), address);
        }
    }
}
