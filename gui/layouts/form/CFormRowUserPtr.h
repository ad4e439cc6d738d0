#pragma once

#include "gui/layouts/form/CFormRow.h"
#include "gui/layouts/lists/UserValueSeat.h"

// A form row with a user value.
using CFormRowUserPtr = UserValueSeat<CFormRow>;
