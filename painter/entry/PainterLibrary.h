#pragma once

class IQXVPainter;

// The library's process-wide objects. The user-interface thread only.

// The factory, made on the first call (no lock); null only when memory runs out.
IQXVPainter* GetPainterLibraryFactory();
// Deletes the factory and releases the provider chained in front of the library's
// registry; a later GetPainterLibraryFactory makes a new factory.
void ReleasePainterLibrary();

// pi / 180, set while the library loads (between its "extable" and "composite"
// registrations); the workflow painter turns arctangents into degrees with it.
double GetPainterDegreesToRadians();
