#pragma once

#include "QUI/ForwardQUI.h"

// The process's toolkit object, made on first use.
IQXVGui* GetQXVGuiPtr();
