#pragma once

// The layout's rows and pages as the texter pool recycles them.
#include "gui/richtext/pages/CExTextPage.h"
#include "gui/richtext/rows/CExTextRow.h"
