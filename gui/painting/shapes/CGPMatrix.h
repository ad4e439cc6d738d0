#pragma once

// A projective transform: a point (x, y) maps to ((m11 x + m12 y + dx) / q,
// (m21 x + m22 y + dy) / q) with q = 1 + px x + py y. A plain value copied whole.
class CGPMatrix
{
public:
    CGPMatrix() = default;
    CGPMatrix(const CGPMatrix&) = default;
    CGPMatrix& operator=(const CGPMatrix&) = default;
    virtual ~CGPMatrix() = default;

    // The size of the bounding box of a width x height rectangle centred on the origin
    // after the transform; false, outputs untouched, when a corner's q is within 0.001 of
    // 0 or the size is not a finite number below 2^31.
    [[nodiscard]] bool GetTransformedSize(int width, int height, int* outWidth, int* outHeight) const;

    float m11 = 1.0f;
    float m22 = 1.0f;
    float m12 = 0.0f; // the y term of x
    float m21 = 0.0f; // the x term of y
    float px = 0.0f;  // perspective terms
    float py = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
};
