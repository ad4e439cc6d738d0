#pragma once

// Frees what the toolkit library keeps for the whole process, in order; run by its detach
// export and when the library unloads. A second run finds nothing to free.
void ReleaseToolkitSingletons();
