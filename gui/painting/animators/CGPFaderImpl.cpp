#include "gui/painting/animators/CGPFaderImpl.h"

#include "gui/painting/animators/CGPAnimatorFrame.h"
#include "gui/painting/animators/EaseValue.h"

// note [fades]
// The alpha runs from the start value (the first in mode 0, the second otherwise) to 255
// when the matching to-end bit (12 in mode 0, 13 otherwise) is set, else to 0.
//   mode 2 (even): both alphas the eased value; the flag word stays.
//   mode 0 (horizontal): flag 1; alphas (eased, end), or by position (start, end) with
//          the fade position eased from the current rectangle's left over its width.
//   mode 1 (vertical): the same with top and height, flag 0.
// The surfaces' alpha layers take one constant alpha, so horizontal, vertical and by
// position fades draw as even fades of their first alpha.

CGPFaderImpl::CGPFaderImpl(uint8_t direction, uint8_t curve, uint8_t mode)
    : CGPAnimatorXImpl<IGPFader>(direction, curve)
{
    PutMode(Normalise(mode, kFadeEven));
    PutBit(kSwitchBit, false);
}

void CGPFaderImpl::BeginDraw(IGPSurface*, CGPAnimatorFrame* frame)
{
    if (frame == nullptr || !Step())
        return;
    const bool horizontal = Mode() == kFadeHorizontal;
    const uint8_t start = Start(horizontal);
    const uint8_t end = HasBit(horizontal ? kFirstToEndBit : kSecondToEndBit) ? 255 : 0;
    const auto eased = static_cast<uint8_t>(TruncateToInt(Ease(start, end - start)));
    if (Mode() != kFadeHorizontal && Mode() != kFadeVertical) {
        frame->fade.SetAlphas(eased, eased);
        return;
    }
    frame->fade.SetFlag(horizontal ? 1 : 0);
    if (!IsByPosition()) {
        frame->fade.SetAlphas(eased, end);
        return;
    }
    const CGPRect& current = frame->current;
    const double position =
        horizontal ? Ease(current.left, current.Width()) : Ease(current.top, current.Height());
    frame->fade.SetValue(static_cast<int16_t>(TruncateToInt(position)));
    frame->fade.SetAlphas(start, end);
}
