#include "gui/widgets/registry/CGPOverlayManager.h"

#include <algorithm>
#include <new>

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetLocation.h"

// note [overlay reports]
// An overlay reports "1" under each of its keys in every horizontal pass until its first
// vertical pass, and "2" under each key in that vertical pass, after which it is announced
// and silent until it is forgotten (destroyed). Each report calls the sink once per number
// subscribed under a key, numbers in subscription order, keys in the order the overlay built
// them. The vertical pass hands all its keys at once: recording the overlay after its first
// key would silence the rest. Numbers are copied before calling out, since the sink may
// subscribe or unsubscribe while it is told.

// note [overlay index]
// Finding an overlay by its exact location goes through an index: location key -> the
// indexed overlays there, in announce order, the first of which is the answer. The key is
// the location as the overlay describes it (DescribeLocation), its fields joined by NUL,
// which no text holds, so two locations never share a key as subscription keys do when
// names hold colons; the plug-in name is folded to lower case, as it matches without regard
// to case. Overlays are indexed when first looked for, not when announced (a location
// described in the middle of an arrangement pass may be half made): announcing appends to
// the pending end of the list, and a lookup indexes the pending overlays in order first.
// Forgetting takes an overlay out of the index at once, which must never hold a freed
// widget. Any rename, renumbering or move of a widget, and any window rename, may move
// announced overlays (their own names, their name spaces' and their window's make the
// location): those bump a process-wide stamp, and a lookup that finds the stamp moved puts
// every announced overlay back to pending.

namespace {

// Bumped by NoteLocationChange; compared with each manager's m_indexStamp.
uint64_t s_locationStamp = 0;

char FoldAsciiCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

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
    m_byLocation.clear();
    m_announcedIndex.clear();
    m_announced.clear();
    m_firstPending = m_announced.end();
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
        m_announcedIndex.emplace(overlay, Announced{std::prev(m_announced.end()), false, {}});
        if (m_firstPending == m_announced.end())
            m_firstPending = std::prev(m_announced.end());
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
    Unindex(found->second);
    if (m_firstPending == found->second.at)
        ++m_firstPending;
    m_announced.erase(found->second.at);
    m_announcedIndex.erase(found);
}

std::string CGPOverlayManager::LocationIndexKey(bool byId, const char* plugin, const char* window,
                                                const char* path, const char* widget)
{
    std::string key(1, byId ? 'i' : 'n');
    for (const char* at = TextOrEmpty(plugin); *at != '\0'; ++at)
        key += FoldAsciiCase(*at);
    for (const char* field : {window, path, widget}) {
        key += '\0';
        key += TextOrEmpty(field);
    }
    return key;
}

IGPWidgetImpl* CGPOverlayManager::FindAt(const std::string& locationKey)
{
    IndexPending();
    if (m_firstPending != m_announced.end())
        return nullptr; // memory ran out while indexing
    auto found = m_byLocation.find(locationKey);
    return found != m_byLocation.end() && !found->second.empty() ? found->second.front() : nullptr;
}

void CGPOverlayManager::NoteLocationChange()
{
    ++s_locationStamp;
}

// see note [overlay index]
void CGPOverlayManager::IndexPending()
{
    if (m_indexStamp != s_locationStamp) {
        m_byLocation.clear();
        for (auto& entry : m_announcedIndex)
            entry.second.indexed = false;
        m_firstPending = m_announced.begin();
        m_indexStamp = s_locationStamp;
    }
    try {
        for (; m_firstPending != m_announced.end(); ++m_firstPending) {
            IGPWidgetImpl* overlay = *m_firstPending;
            Announced& announced = m_announcedIndex.find(overlay)->second;
            WidgetLocation where{};
            where.pathTexts[0] = "/";
            where.pathTexts[1] = "/";
            overlay->DescribeLocation(&where);
            announced.keys[0] =
                LocationIndexKey(true, where.pluginName, std::to_string(where.topWidgetId).c_str(),
                                 where.pathResults[0], std::to_string(where.widgetId).c_str());
            announced.keys[1] = LocationIndexKey(false, where.pluginName, where.windowName,
                                                 where.pathResults[1], where.widgetName);
            announced.indexed = true;
            try {
                for (const std::string& key : announced.keys)
                    m_byLocation[key].push_back(overlay);
            } catch (const std::bad_alloc&) {
                Unindex(announced);
                throw;
            }
        }
    } catch (const std::bad_alloc&) {
        // The rest stays pending for the next lookup.
    }
}

void CGPOverlayManager::Unindex(Announced& announced)
{
    if (!announced.indexed)
        return;
    announced.indexed = false;
    IGPWidgetImpl* overlay = *announced.at;
    for (const std::string& key : announced.keys) {
        auto found = m_byLocation.find(key);
        if (found == m_byLocation.end())
            continue;
        std::vector<IGPWidgetImpl*>& overlays = found->second;
        overlays.erase(std::remove(overlays.begin(), overlays.end(), overlay), overlays.end());
        if (overlays.empty())
            m_byLocation.erase(found);
    }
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
