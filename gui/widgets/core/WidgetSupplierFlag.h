#pragma once

// The process-wide "supplier is being asked" flag: while a composition widget asks its
// supplier for the real widget, arrangement requests only drop size caches and batch
// requests are skipped. The user-interface thread only.
bool IsSupplierBeingAsked();
void SetSupplierBeingAsked(bool asked);
