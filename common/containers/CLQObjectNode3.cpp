/*
 * Defines the node's destructor, which does not unlink it from neighbours.
 */
#include "common/containers/CLQObjectNode3.h"

CLQObjectNode3::~CLQObjectNode3() = default;
