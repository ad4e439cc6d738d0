#pragma once

// The measuring rule every back end applies to a text measured unrotated in a font
// turned by angle degrees (counter-clockwise): size holds (width, height) and becomes the
// size of the turned bounding box. With a = angle mod 360, 0 and 180 leave it, 90 and 270
// swap it, and any other angle gives
//   width = trunc(|sin a| h + |cos a| w + 0.5), height = trunc(|cos a| h + |sin a| w + 0.5).
// A null size does nothing.
void RotateMeasuredSize(int angle, int* size);
