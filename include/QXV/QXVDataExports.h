#pragma once

class IQXVData;

// The exports of the data library QXVData, looked up by name (undecorated C). The
// user-interface thread only.

// The process-wide factory, made on the first call; borrowed (never deleted by the caller).
// Null when memory runs out.
extern "C" typedef IQXVData* (*GetQXVDataPtrFunction)();
inline constexpr char kGetQXVDataPtr[] = "GetQXVDataPtr";
// Frees the library's INI and CSV robots and destroys the process-wide factory; the next
// GetQXVDataPtr makes a new one. The host calls it before unloading the library.
extern "C" typedef void (*QXVDataProcessDetachFunction)();
inline constexpr char kQXVDataProcessDetach[] = "QXVDataProcessDetach";
