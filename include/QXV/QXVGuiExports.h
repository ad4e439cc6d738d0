#pragma once

// The toolkit library's detach export: frees the library's process-wide objects (the
// widget-layer registry and what it keeps alive), then releases the painter provider
// chained in front of the default painters. The host calls it, or unloads the
// library, whose unload does the same; a second call does nothing. The user-interface
// thread only, after every window of the library has closed.
extern "C" typedef void (*QXVGuiProcessDetachFunction)();
inline constexpr char kQXVGuiProcessDetach[] = "QXVGuiProcessDetach";

class IGPAnimatorFactory;

// The toolkit object's animator factory, the library's one for the process; never null,
// not counted. The user-interface thread only.
extern "C" typedef IGPAnimatorFactory* (*GetAnimatorFactoryFunction)();
inline constexpr char kGetAnimatorFactory[] = "GetAnimatorFactory";

class IGPStyleFactory;

// The toolkit object's style factory, the library's one for the process; never null, not
// counted. The user-interface thread only.
extern "C" typedef IGPStyleFactory* (*GetStyleFactoryFunction)();
inline constexpr char kGetStyleFactory[] = "GetStyleFactory";

class IQXVGui;

// The toolkit object, made on the first call (the other exports make it too); not counted.
extern "C" typedef IQXVGui* (*GetQXVGuiPtrFunction)();
inline constexpr char kGetQXVGuiPtr[] = "GetQXVGuiPtr";

// Frees the toolkit object and what it owns; nothing when none exists.
extern "C" typedef void (*FreeQXVGuiPtrFunction)();
inline constexpr char kFreeQXVGuiPtr[] = "FreeQXVGuiPtr";

class CQuiOverlayManager;

// The toolkit object's overlay manager.
extern "C" typedef CQuiOverlayManager* (*GetOverlayManagerFunction)();
inline constexpr char kGetOverlayManager[] = "GetOverlayManager";

class IGPWidgetSeat;
class IQuiControl;

// The public control of the seated widget, and the seat taking a control's widget.
extern "C" typedef IQuiControl* (*GetSeatControlFunction)(IGPWidgetSeat* seat);
inline constexpr char kGetSeatControl[] = "GetSeatControl";
extern "C" typedef void (*SetSeatControlFunction)(IGPWidgetSeat* seat, IQuiControl* control);
inline constexpr char kSetSeatControl[] = "SetSeatControl";
