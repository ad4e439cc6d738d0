#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

class IGPWidgetImpl;

// The process-wide registry of overlay subscriptions: key text -> subscribed numbers, the
// overlays already announced with their index by location, and the sink that receives the
// reports. Overlays announce themselves in each arrangement pass; see note [overlay reports]
// and note [overlay index] in the .cpp. Made by the widget registry on first use;
// user-interface thread only, no locks.
//
// A report reaches the sink as IQXVObjectCaller::Notify(report, number, overlay): the
// subscribed number in the identifier (its 32 bits; read it back as int32_t) and the overlay
// widget's address in the 64-bit word.
class CGPOverlayManager
{
public:
    // Keys are refused rather than cut: a cut key could match another overlay's subscription.
    static constexpr size_t kMaxKeyLength = 8191;

    // The numbers subscribed under one key, in the order they were subscribed (duplicates
    // kept). Counted: the count reaching 0 frees it.
    class CGPOverlayNotifiers final : public CLQRefCountImpl<CGPOverlayNotifiers, CLQObjectImpl<IQXVObject>>
    {
    public:
        CGPOverlayNotifiers() = default;

        const std::vector<int32_t>& GetNumbers() const { return m_numbers; }
        void Append(int32_t number) { m_numbers.push_back(number); }
        // Removes the first occurrence; false when the number is not there.
        bool RemoveNumber(int32_t number);

    private:
        friend CLQRefCountImpl<CGPOverlayNotifiers, CLQObjectImpl<IQXVObject>>;
        ~CGPOverlayNotifiers() = default;

        CLQRefCount m_count{1};
        std::vector<int32_t> m_numbers;
    };

    CGPOverlayManager() = default;
    // Clears the sink, forgets the announced overlays and releases every key's notifiers.
    ~CGPOverlayManager();
    CGPOverlayManager(const CGPOverlayManager&) = delete;
    CGPOverlayManager& operator=(const CGPOverlayManager&) = delete;

    // The sink is not counted: its owner clears it before it goes.
    void SetSink(IQXVObject* sink) { m_sink = sink; }
    IQXVObject* GetSink() const { return m_sink; }

    // Appends the number to the key's notifiers, made when missing. Nothing for a null key,
    // a key longer than kMaxKeyLength, or when memory runs out.
    void Subscribe(int32_t number, const char* key);
    // Removes the number from the key's notifiers, and the key when its last number went.
    // True when the number was found and removed; false for an unknown key or number.
    bool Unsubscribe(int32_t number, const char* key);
    // The key's notifiers (borrowed; the map holds them); with create a missing entry is
    // made. Null for a null or too long key, or when memory runs out.
    CGPOverlayNotifiers* GetNotifiers(const char* key, bool create);

    // The horizontal-pass report: "1" for each number of each key, keys in order. Nothing
    // without a sink, for a null overlay, or once the overlay is announced.
    void AnnounceFirst(const std::vector<std::string>& keys, IGPWidgetImpl* overlay);
    // The first vertical-pass report: "2" for each number of each key, after which the
    // overlay counts as announced. Nothing without a sink, for a null overlay, or when the
    // overlay is announced already.
    void AnnounceSecond(const std::vector<std::string>& keys, IGPWidgetImpl* overlay);
    // The overlay no longer counts as announced (it is going away).
    void Forget(IGPWidgetImpl* overlay);

    // Whether reports would reach anyone for the overlay: a sink, and the overlay not yet
    // announced. Overlays ask before building their keys.
    bool IsListening(IGPWidgetImpl* overlay) const;
    bool IsAnnounced(IGPWidgetImpl* overlay) const;
    // The announced overlays in the order they were announced; borrowed, not counted.
    const std::list<IGPWidgetImpl*>& GetAnnounced() const { return m_announced; }
    size_t GetKeyCount() const { return m_keys.size(); }

    // The location an overlay is indexed under: by id (window's top widget id, id path,
    // widget id as unsigned decimals) or by name, null texts as "", the plug-in name folded
    // to lower case. See note [overlay index].
    [[nodiscard]] static std::string LocationIndexKey(bool byId, const char* plugin, const char* window,
                                                      const char* path, const char* widget);
    // The first announced overlay whose location has the index key (borrowed); null when
    // none has or memory runs out.
    IGPWidgetImpl* FindAt(const std::string& locationKey);
    // Tells every manager that an announced overlay's location may have changed: a widget
    // was renamed, renumbered or moved, or a window renamed. Cheap; safe at any time.
    static void NoteLocationChange();

private:
    // An announced overlay: its place in the list and, once indexed, its two location keys.
    struct Announced
    {
        std::list<IGPWidgetImpl*>::iterator at;
        bool indexed = false;
        std::string keys[2];
    };

    void Report(const char* report, const std::vector<std::string>& keys, IGPWidgetImpl* overlay);
    void IndexPending();
    void Unindex(Announced& announced);

    IQXVObject* m_sink = nullptr; // not counted
    std::unordered_map<std::string, RefPtr<CGPOverlayNotifiers>> m_keys;
    // Not counted: each overlay forgets itself before it goes. The map finds an overlay's
    // place without walking the list.
    std::list<IGPWidgetImpl*> m_announced;
    std::unordered_map<IGPWidgetImpl*, Announced> m_announcedIndex;
    // Location key -> the indexed overlays there, in announce order (not counted).
    std::unordered_map<std::string, std::vector<IGPWidgetImpl*>> m_byLocation;
    // The announced overlays from here to the end are not indexed yet.
    std::list<IGPWidgetImpl*>::iterator m_firstPending = m_announced.end();
    // The location stamp the index was made at.
    uint64_t m_indexStamp = 0;
};
