#include "gui/controls/organisers/CQuiOverlayManager.h"

#include <cstring>
#include <new>
#include <vector>

#include "QUI/IQuiOverlayListener.h"
#include "QUI/OverlayLocation.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/RefPtr.h"
#include "common/text/LQText.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// note [overlay matching]
// FindOverlays asks each announced overlay where it sits (DescribeLocation, paths starting
// empty) and compares that with the location: the plug-in name without regard to case; by
// name the window name, path and widget name; by id the window's top widget id, the widget
// id and the id path. An empty text or a zero id matches anything. FindOverlay wants every
// field equal, and so looks the location up in the widget side's index of the announced
// overlays (see note [overlay index] there) instead of asking each.

namespace {

CGPOverlayManager* WidgetOverlayManager()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetOverlayManager() : nullptr;
}

const char* TextOf(const char* text)
{
    return text != nullptr ? text : "";
}

// The length of the location's key, counted without making it.
size_t KeyLength(const OverlayLocation& location)
{
    const auto length = [](const char* text) { return std::strlen(TextOf(text)); };
    const size_t shared = length(location.pluginName) + length(location.path) + 4; // "::", ":", ":"
    if (location.byId)
        return shared + std::to_string(location.windowId).size() + std::to_string(location.widgetId).size();
    return shared + 2 + length(location.windowName) + length(location.widgetName); // "n/"
}

bool TextMatches(const char* wanted, const char* actual, bool ignoreCase)
{
    wanted = TextOf(wanted);
    actual = TextOf(actual);
    if (wanted[0] == '\0')
        return true;
    return ignoreCase ? StrEqualNoCase(wanted, actual) : std::strcmp(wanted, actual) == 0;
}

bool IdMatches(int32_t wanted, uint32_t actual)
{
    return wanted == 0 || static_cast<uint32_t>(wanted) == actual;
}

// see note [overlay matching]
bool OverlayMatches(IGPWidgetImpl* overlay, const OverlayLocation& location)
{
    // The overlay's own name or id first: describing a location climbs to the window.
    if (location.byId
            ? !IdMatches(location.widgetId, overlay->GetId())
            : !TextMatches(location.widgetName, overlay->HasName() ? overlay->GetName() : "", false))
        return false;
    WidgetLocation where{};
    where.pathTexts[0] = "/";
    where.pathTexts[1] = "/";
    overlay->DescribeLocation(&where);
    const int path = location.byId ? 0 : 1;
    if (!TextMatches(location.pluginName, where.pluginName, true) ||
        !TextMatches(location.path, where.pathResults[path], false))
        return false;
    if (location.byId)
        return IdMatches(location.windowId, where.topWidgetId) &&
               IdMatches(location.widgetId, where.widgetId);
    return TextMatches(location.windowName, where.windowName, false) &&
           TextMatches(location.widgetName, where.widgetName, false);
}

// An iterator over its own list of overlay widgets, each held with a reference.
class OverlayListIterator final : public CLQObjectIterator
{
public:
    explicit OverlayListIterator(std::vector<RefPtr<IGPWidgetImpl>> overlays)
        : m_overlays(std::move(overlays))
    {
    }

    void First(uint32_t) override { m_at = 0; }
    void Next() override { ++m_at; }
    bool IsEnd(uint32_t) override { return m_at >= m_overlays.size(); }
    void* GetCurrent() override { return IsEnd(0) ? nullptr : m_overlays[m_at].Get(); }
    int GetCount() override { return static_cast<int>(m_overlays.size()); }

private:
    std::vector<RefPtr<IGPWidgetImpl>> m_overlays;
    size_t m_at = 0;
};

} // namespace

bool OverlayLocationKey(const OverlayLocation* location, std::string& key)
{
    if (location == nullptr) {
        key = "::::";
        return true;
    }
    if (KeyLength(*location) > CGPOverlayManager::kMaxKeyLength)
        return false;
    const char* plugin = TextOf(location->pluginName);
    const char* path = TextOf(location->path);
    if (location->byId)
        key = std::string(plugin) + "::" + std::to_string(location->windowId) + ":" + path + ":" +
              std::to_string(location->widgetId);
    else
        key = std::string("n/") + plugin + "::" + TextOf(location->windowName) + ":" + path + ":" +
              TextOf(location->widgetName);
    return true;
}

CQuiOverlayManager::CQuiOverlayManager()
{
    Listen();
}

CQuiOverlayManager::~CQuiOverlayManager()
{
    CGPOverlayManager* manager = WidgetOverlayManager();
    if (manager != nullptr && manager->GetSink() == this)
        manager->SetSink(nullptr);
}

void CQuiOverlayManager::Listen()
{
    if (CGPOverlayManager* manager = WidgetOverlayManager())
        manager->SetSink(this);
}

void CQuiOverlayManager::Subscribe(IQuiOverlayListener* listener, const OverlayLocation* location)
{
    std::string key;
    try {
        if (listener == nullptr || !OverlayLocationKey(location, key))
            return;
        Listen();
        CGPOverlayManager* manager = WidgetOverlayManager();
        if (manager == nullptr)
            return;
        auto [found, added] = m_numbers.try_emplace(listener, m_nextNumber);
        if (added) {
            m_subscribers.emplace(m_nextNumber, Subscriber{listener, 0});
            // Numbers stay positive; 0 is never given.
            m_nextNumber = m_nextNumber == INT32_MAX ? 1 : m_nextNumber + 1;
        }
        manager->Subscribe(found->second, key.c_str());
        ++m_subscribers[found->second].subscriptions;
    } catch (const std::bad_alloc&) {
        // Not subscribed.
    }
}

bool CQuiOverlayManager::Unsubscribe(IQuiOverlayListener* listener, const OverlayLocation* location)
{
    std::string key;
    try {
        if (listener == nullptr || !OverlayLocationKey(location, key))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    auto number = m_numbers.find(listener);
    CGPOverlayManager* manager = WidgetOverlayManager();
    if (number == m_numbers.end() || manager == nullptr || !manager->Unsubscribe(number->second, key.c_str()))
        return false;
    auto subscriber = m_subscribers.find(number->second);
    if (subscriber != m_subscribers.end() && --subscriber->second.subscriptions <= 0) {
        m_subscribers.erase(subscriber);
        m_numbers.erase(number);
    }
    return true;
}

IQuiControl* CQuiOverlayManager::FindOverlay(const OverlayLocation* location)
{
    CGPOverlayManager* manager = WidgetOverlayManager();
    if (location == nullptr || manager == nullptr)
        return nullptr;
    // A location the widget side could not key is one no overlay is reported under.
    if (KeyLength(*location) > CGPOverlayManager::kMaxKeyLength)
        return nullptr;
    IGPWidgetImpl* found = nullptr;
    try {
        // Ids compare as the widgets keep them, unsigned.
        const std::string key =
            location->byId
                ? CGPOverlayManager::LocationIndexKey(
                      true, location->pluginName,
                      std::to_string(static_cast<uint32_t>(location->windowId)).c_str(), location->path,
                      std::to_string(static_cast<uint32_t>(location->widgetId)).c_str())
                : CGPOverlayManager::LocationIndexKey(false, location->pluginName, location->windowName,
                                                      location->path, location->widgetName);
        found = manager->FindAt(key);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return found != nullptr ? ControlFromWidget(found, false) : nullptr;
}

IQXVObjectIterator* CQuiOverlayManager::FindOverlays(const OverlayLocation* location)
{
    CGPOverlayManager* manager = WidgetOverlayManager();
    try {
        std::vector<RefPtr<IGPWidgetImpl>> found;
        if (manager != nullptr) {
            for (IGPWidgetImpl* overlay : manager->GetAnnounced()) {
                if (location == nullptr || OverlayMatches(overlay, *location))
                    found.emplace_back(overlay);
            }
        }
        return new (std::nothrow) OverlayListIterator(std::move(found));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CQuiOverlayManager::Notify(const char* report, uint32_t number, int64_t overlay)
{
    auto subscriber = m_subscribers.find(static_cast<int32_t>(number));
    if (report == nullptr || subscriber == m_subscribers.end())
        return;
    IQuiOverlayListener* listener = subscriber->second.listener;
    auto* widget = reinterpret_cast<IGPWidgetImpl*>(static_cast<intptr_t>(overlay));
    IQuiControl* control = widget != nullptr ? ControlFromWidget(widget, false) : nullptr;
    if (report[0] == '1')
        listener->OnFirstReport(control);
    else
        listener->OnSecondReport(control);
}
