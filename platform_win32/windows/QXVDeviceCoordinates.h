#pragma once

// Window pixels as OpenGL's normalised device coordinates for a paint area of the given
// size (x grows right, y grows up); single precision, as the back end hands them on.
inline float ToDeviceX(int x, int width)
{
    return static_cast<float>(x) * 2.0f / static_cast<float>(width) - 1.0f;
}
inline float ToDeviceY(int y, int height)
{
    return 1.0f - static_cast<float>(y) * 2.0f / static_cast<float>(height);
}
