/*
 * Gives window owners a stateless base whose callbacks ignore their arguments, so a derived class
 * writes only the ones it needs. No callback calls another or depends on an earlier one. Each
 * carries override, so a signature that drifts from the interface fails to compile instead of
 * silently adding a new function.
 */
#pragma once

#include "GP/IGPWindowNotifier.h"

// The owner part of a native window with every callback at its default: nothing done,
// false or 0 answered. Owners override what they handle.
class CGPWindowNotifier : public IGPWindowNotifier
{
public:
    // The create parameters arrive by non-const reference but are left untouched, so the caller's
    // values stand; the same holds in OnBeforeCreate.
    void OnRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&) override {}
    void OnPaint(IGPWindow*, uintptr_t, const CGPRect&, const CGPRect&) override {}
    bool OnClickOutside(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnMouseDown(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnMouseUp(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnMouseDoubleClick(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnMouseEnter(IGPWindow*, const CGPPoint&) override { return false; }
    bool OnMouseMove(IGPWindow*, const CGPPoint&) override { return false; }
    bool OnMouseLeave(IGPWindow*, const CGPPoint&) override { return false; }
    bool OnMouseWheel(IGPWindow*, const CGPPoint&, int) override { return false; }
    // Neither the record nor its data's kind is written, so the drop effect stays as the caller
    // set it.
    bool OnDragDrop(IGPWindow*, const CGPPoint&, GPDragRecord*) override { return false; }
    bool OnKey(IGPWindow*, uint32_t, uint32_t, int) override { return false; }
    bool OnText(IGPWindow*, const char*) override { return false; }
    int HitTest(IGPWindow*, const CGPPoint&) override { return 0; }
    void OnHitTested(IGPWindow*, const CGPPoint&, int) override {}
    void OnActivation(IGPWindow*, bool) override {}
    void OnActivated(IGPWindow*) override {}
    void OnDeactivated(IGPWindow*) override {}
    void OnLayoutPause(bool) override {}
    bool QueryLeave() override { return false; }
    void OnBeforeCreate(IGPWindow*, const CGPRect&, tagQuiCreateParam&) override {}
    void OnAfterCreate(IGPWindow*, void*) override {}
    void OnBeforeDestroy() override {}
    void OnAfterDestroy() override {}
    void OnClosed() override {}
    // Both words are ignored, and false is the answer whatever they hold.
    bool Reserved1(uintptr_t, uintptr_t) override { return false; }
    bool Reserved2(uintptr_t, uintptr_t) override { return false; }
    bool Reserved3(uintptr_t, uintptr_t) override { return false; }
};
