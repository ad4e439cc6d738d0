#pragma once

class IQXVSerializer;

// The exports of the serializer library QXVSerializer, looked up by name (undecorated C).
// The user-interface thread only.

// The process-wide factory, made on the first call; borrowed (never deleted by the caller).
// Null when memory runs out.
extern "C" typedef IQXVSerializer* (*GetQXVSerializerPtrFunction)();
inline constexpr char kGetQXVSerializerPtr[] = "GetQXVSerializerPtr";
// Destroys the process-wide factory; the next GetQXVSerializerPtr makes a new one. The
// host calls it before unloading the library.
extern "C" typedef void (*QXVSerializerProcessDetachFunction)();
inline constexpr char kQXVSerializerProcessDetach[] = "QXVSerializerProcessDetach";
