#pragma once

#include <cstddef>
#include <cstdint>

class CLQUncompress;

// The bodies of the image reader fuzz targets, under names of their own so that the native
// tests can run them beside other entry points. Each loads through an image registry that
// holds the one reader, with a load hook that caps pictures at 1024 x 1024 (so that writes
// beyond the picture are exercised), and reads every pixel of every frame.
int FuzzImagePng(const uint8_t* data, size_t size);
int FuzzImageBmpIco(const uint8_t* data, size_t size);
// The JPEG reader; it decodes through the platform's assembler, which the caller's platform
// provides.
int FuzzImageJpeg(const uint8_t* data, size_t size);
int FuzzImageGif(const uint8_t* data, size_t size);
int FuzzImageTiffPcxRaw(const uint8_t* data, size_t size);
// FuzzImagePng over the given zlib decoder instead of the codec named "zlib".
int FuzzImagePngWith(const uint8_t* data, size_t size, CLQUncompress* (*makeDecoder)());
