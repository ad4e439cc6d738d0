#pragma once

class IGPResource;

// The work of the library's four exports, portable so that the tests call it directly.
// The user-interface thread only; no lock.

// Registers the string-array and property-bag serializers with the library's platform, or
// queues them until IGPResource::SetPlatform hands one over; runs when the library loads.
void RegisterResourceSerializers();
// A new manager, one reference for the caller; it becomes the current manager.
IGPResource* NewResourceManager();
// The process-wide manager, made on the first call; no reference for the caller.
IGPResource* GetResourceInstance();
// Releases the process-wide manager and forgets it; nothing when there is none.
void FreeResourceInstance();
// Frees the library's process-wide objects (the string-file robot, the range-limit table),
// then releases the process-wide manager.
void DetachResourceLibrary();
