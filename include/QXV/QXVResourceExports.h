#pragma once

class IGPResource;

// The exports of the resource library QXVResource, looked up by name (undecorated C).
// The user-interface thread only.

// A new, independent manager with one reference for the caller; it becomes the library's
// current manager.
extern "C" typedef IGPResource* (*CreateGPResourceFunction)();
inline constexpr char kCreateGPResource[] = "CreateGPResource";
// The process-wide manager, made on the first call; no reference for the caller.
extern "C" typedef IGPResource* (*GPResourceInstanceFunction)();
inline constexpr char kGPResourceInstance[] = "GPResourceInstance";
// Releases the process-wide manager; nothing when there is none.
extern "C" typedef void (*FreeGPResourceFunction)();
inline constexpr char kFreeGPResource[] = "FreeGPResource";
// Frees the library's process-wide objects and releases the process-wide manager; the host
// calls it before unloading the library.
extern "C" typedef void (*QXVResourceProcessDetachFunction)();
inline constexpr char kQXVResourceProcessDetach[] = "QXVResourceProcessDetach";
