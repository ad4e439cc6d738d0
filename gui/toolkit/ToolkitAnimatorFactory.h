#pragma once

class IGPAnimatorFactory;

// The toolkit's one animator factory, made on first use and kept for the process; the
// export GetAnimatorFactory answers it. Not counted; never null.
IGPAnimatorFactory* GetToolkitAnimatorFactory();
