#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "QUI/IQuiOverlayManager.h"
#include "common/object/CLQObjectImpl.h"

// The location key an overlay location is subscribed under: by id
// "<plug-in>::<window id>:<path>:<widget id>", by name "n/<plug-in>::<window>:<path>:<widget>",
// null texts as ""; "::::" for a null location. False (key undefined) when the key would be
// longer than 8191 bytes: a key is never cut, since a cut key would share another location's
// reports.
[[nodiscard]] bool OverlayLocationKey(const OverlayLocation* location, std::string& key);

// The toolkit's overlay manager: the public face of the widget registry's overlay manager,
// whose reports it receives as that manager's sink and passes on to the listeners.
//
// The widget side keeps 32-bit subscriber numbers, too narrow for a listener's address on
// every build, so each subscribed listener gets a number of its own here, dropped with the
// listener's last subscription. Numbers are never reused, so a listener that unsubscribes
// during a report cannot be mistaken for a newcomer.
class CQuiOverlayManager final : public IQuiOverlayManager, public CLQObjectImpl<IQXVObject>
{
public:
    // Listens to the widget registry's overlay manager.
    CQuiOverlayManager();
    // Stops listening.
    ~CQuiOverlayManager() override;
    CQuiOverlayManager(const CQuiOverlayManager&) = delete;
    CQuiOverlayManager& operator=(const CQuiOverlayManager&) = delete;

    // Becomes the sink of the widget registry's overlay manager again: the registry may have
    // been freed and made anew since.
    void Listen();

    // IQuiOverlayManager
    void Subscribe(IQuiOverlayListener* listener, const OverlayLocation* location) override;
    bool Unsubscribe(IQuiOverlayListener* listener, const OverlayLocation* location) override;
    IQuiControl* FindOverlay(const OverlayLocation* location) override;
    IQXVObjectIterator* FindOverlays(const OverlayLocation* location) override;

    // Not counted: the toolkit object owns it.
    void AddRef() override {}
    int Release() override { return 1; }
    // A report of the widget side: the text ("1" or "2"), the subscriber number, the overlay
    // widget's address.
    void Notify(const char* report, uint32_t number, int64_t overlay) override;

private:
    struct Subscriber
    {
        IQuiOverlayListener* listener; // not counted
        int32_t subscriptions;
    };

    std::unordered_map<int32_t, Subscriber> m_subscribers;
    std::unordered_map<IQuiOverlayListener*, int32_t> m_numbers;
    int32_t m_nextNumber = 1;
};
