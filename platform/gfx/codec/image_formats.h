// The picture formats an image file or a packed body may hold: PNG, JPEG, BMP and TGA. Each is
// recognised by its signature (a TGA, which has none, by a header of a kind it decodes) and decoded
// straight into the image's pixels once its header has been checked against the image budget and the
// bytes present. A decoder returns D3DXERR_INVALIDDATA for a file it cannot decode whole.
#pragma once

#include "platform/gfx/codec/file_bytes.h"
#include "platform/gfx/image_decoder.h"

namespace platform::gfx::codec {

// Each measure reads the header that its decode checks, and refuses what the decode would refuse
// before it allocates.
bool isPng(const FileBytes& file);
Result decodePng(const FileBytes& file, Image& image);
Result measurePng(const FileBytes& file, ImageSize& size);

bool isJpeg(const FileBytes& file);
Result decodeJpeg(const FileBytes& file, Image& image);
Result measureJpeg(const FileBytes& file, ImageSize& size);

bool isBmp(const FileBytes& file);
Result decodeBmp(const FileBytes& file, Image& image);
Result measureBmp(const FileBytes& file, ImageSize& size);

bool isTga(const FileBytes& file);
Result decodeTga(const FileBytes& file, Image& image);
Result measureTga(const FileBytes& file, ImageSize& size);

} // namespace platform::gfx::codec
