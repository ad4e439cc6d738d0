#pragma once

#include "QUI/ForwardQUI.h"

// The process's toolkit object (the export GetQXVGuiPtr), made on first use (null only when it cannot be
// made). No lock: the user-interface thread only.
IQXVGui* GetToolkitObject();
// Frees the toolkit object and the kind registry (the export FreeQXVGuiPtr); the next GetQXVGuiPtr makes a
// new object whose registry holds the shared base tables and every kind registered at load again, but no
// kind registered later by hand. Nothing when no object exists.
void FreeToolkitObject();
