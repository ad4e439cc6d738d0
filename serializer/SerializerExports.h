#pragma once

class IQXVSerializer;

// The library's process-wide factory, made on the first call without a lock; null when
// memory runs out. Borrowed: DetachSerializerLibrary destroys it.
IQXVSerializer* GetSerializerFactory();
// Destroys the factory (the next GetSerializerFactory makes a new one) and frees the shared
// CSV robot.
void DetachSerializerLibrary();
