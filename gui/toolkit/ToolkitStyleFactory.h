#pragma once

class IGPStyleFactory;

// The toolkit's one style factory, made on first use and kept for the process; the export
// GetStyleFactory answers it. Not counted; never null.
IGPStyleFactory* GetToolkitStyleFactory();
