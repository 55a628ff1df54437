#pragma once

class QImage;
class QIODevice;

// A PNG file written fast and in rows: 8-bit RGB (alpha dropped), each row filtered "up" and
// packed by zlib's fastest run-length level. A plan is mostly flat colour and ruled lines, which
// this packs nearly as tight as the general writer does at its default, in a fraction of the
// time; the general writer's per-row filter search is what made a whole-plan export slow.
// Memory: one row and the packer's buffers, beside the image.
namespace PngStream {

// The PNG file's bytes into an open device. False when the image is null or a write fails.
bool write(const QImage& image, QIODevice* device);

} // namespace PngStream
