#pragma once

class IQXVData;

// The library's process-wide factory, made on the first call without a lock; null when
// memory runs out. Borrowed: DetachDataLibrary destroys it.
IQXVData* GetDataFactory();
// The library's detach work: frees the INI and CSV robots, then destroys the factory (the
// next GetDataFactory makes a new one).
void DetachDataLibrary();
