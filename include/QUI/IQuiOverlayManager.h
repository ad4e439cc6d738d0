#pragma once

struct OverlayLocation;
class IQuiControl;
class IQuiOverlayListener;
class IQXVObjectIterator;

// The toolkit's overlay manager (IQXVGui::GetOverlayManager; its CQuiOverlayManager pointer
// is this interface): finds announced overlays by location and tells subscribed listeners
// when an overlay at a location is arranged. User-interface thread only. The order of the
// operations is part of the contract between separately built libraries.
class IQuiOverlayManager
{
public:
    // The listener (borrowed, not counted) is told of overlays at the location. Nothing for
    // a null listener, or a location whose key would be longer than 8191 bytes.
    virtual void Subscribe(IQuiOverlayListener* listener, const OverlayLocation* location) = 0;
    // False when the listener was not subscribed under the location.
    virtual bool Unsubscribe(IQuiOverlayListener* listener, const OverlayLocation* location) = 0;
    // The control (borrowed; none is made) of the first announced overlay at exactly the
    // location, the plug-in name compared without regard to case; null for none or null.
    virtual IQuiControl* FindOverlay(const OverlayLocation* location) = 0;
    // A new iterator (the caller destroys it) over the announced overlay widgets that match:
    // an empty text or a zero id matches anything; a null location matches every overlay.
    virtual IQXVObjectIterator* FindOverlays(const OverlayLocation* location) = 0;
    virtual ~IQuiOverlayManager() = default;
};
