#pragma once

#include <cstdint>

#include "gui/widgets/core/IGPWidgetImpl.h"

// Kind byte of the value anchoret, of the ending, and of the anchoret that stands for a
// fold node of its seat.
inline constexpr uint8_t kAnchoretValueKind = 6;
inline constexpr uint8_t kAnchoretEndingKind = 7;
inline constexpr uint8_t kAnchoretFoldKind = 1;
// The bound-value argument that a fold anchoret answers; any other passes over it.
inline constexpr uint32_t kAnchoretFoldArgument = 2;

// A marker widget placed among others. Its kind is a byte kept in the low byte of the
// count word, so an anchoret is no larger than the widget base. It measures (0, 0), which
// its seat then adjusts, and marks itself during a visit so that visits that skip marked
// widgets pass over it. A kind-1 anchoret hands the bound-value hooks with argument 2 to
// the fold node of its seat (see the .cpp). User-interface thread only.
class CLQAnchoret : public IGPWidgetImpl
{
public:
    CLQAnchoret(uint8_t kind, uint32_t initialCount);

    uint8_t GetKind() const { return GetCountByte(); }
    // The whole count word, the type in its low byte.
    uint32_t GetTypeWord() const { return GetCountWord(); }

    // IGPWidgetImpl
    // True when the value's low byte is the kind byte.
    bool TestWidget(uint32_t value) override { return static_cast<uint8_t>(value) == GetKind(); }
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // Value get: with a value and a clear flag, the kind byte is written into it.
    void ReportState(uint32_t flag, IBDValue* value) override;
    // Value set: with a value and a clear flag, its byte becomes the kind.
    void AcceptState(uint32_t flag, IBDValue* value) override;
    // The record's fifth byte is 2 for the visit and put back after it.
    void Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b, uintptr_t c,
               uintptr_t d) override;
    // Fold anchoret: the node moves by the pushed value.
    void SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag) override;
    // Fold anchoret: the node fills the value.
    void GetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t* value) override;
    // Fold anchoret: the node's expanded state is written into *out.
    void IsBoundHidden(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool* out) override;

    virtual void SetKind(uint8_t kind) { SetCountByte(kind); }

protected:
    ~CLQAnchoret() override = default;
};
