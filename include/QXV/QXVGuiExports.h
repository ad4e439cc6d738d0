#pragma once

// The toolkit library's detach export: frees the library's process-wide objects (the
// widget-layer registry and what it keeps alive), then releases the painter provider
// chained in front of the default painters. The host calls it, or unloads the
// library, whose unload does the same; a second call does nothing. The user-interface
// thread only, after every window of the library has closed.
extern "C" typedef void (*QXVGuiProcessDetachFunction)();
inline constexpr char kQXVGuiProcessDetach[] = "QXVGuiProcessDetach";

class IGPAnimatorFactory;

// The toolkit's animator factory, made on first use and kept for the process; never null,
// not counted. The user-interface thread only.
extern "C" typedef IGPAnimatorFactory* (*GetAnimatorFactoryFunction)();
inline constexpr char kGetAnimatorFactory[] = "GetAnimatorFactory";

class IGPStyleFactory;

// The toolkit's style factory, made on first use and kept for the process; never null, not
// counted. The user-interface thread only.
extern "C" typedef IGPStyleFactory* (*GetStyleFactoryFunction)();
inline constexpr char kGetStyleFactory[] = "GetStyleFactory";
