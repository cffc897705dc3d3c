/*
 * Brings image files into memory, unpacking the container formats on the way, and leaves the
 * decoding to others. For a packed file the order is fixed: plain header, bounds check, keys,
 * body, decompression. The check comes first so that a bad header is refused before its body is
 * read or unpacked.
 */
#include "graphics/draw/packed_image.h"

#include "foundation/byte_file_reader.h"
#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "foundation/password_store.h"
#include "foundation/zstring.h"
#include "platform/gfx/image_budget.h"

namespace zolt::dxt::material {
namespace {

// The result also serves as the name under which the key is looked up; null means the path is not
// a packed one.
const char* packedExtensionOf(const ZString& path) {
    if (path.hasExtension("ztx")) {
        return "ztx";
    }
    return path.hasExtension("zsf") ? "zsf" : nullptr;
}

PackedImageHeader readHeader(io::ByteFileReader& reader) {
    // The reader moves forward with each call, so the order of these reads is the layout of the
    // header.
    PackedImageHeader header;
    header.version = reader.readInt();
    header.flags = reader.readByte();
    header.width = reader.readInt();
    header.height = reader.readInt();
    header.unpackedSize = reader.readInt();
    return header;
}

// zlib's errors name the file whose body did not unpack.
bool unpack(const char16_t* path, std::int32_t unpackedSize, const ByteArray& body, ByteArray& file) {
    try {
        return ByteArray::decompress(unpackedSize, body, file);
    } catch (const excp::IOException& failure) {
        throw excp::IOException(io::namingFile(failure.getMessage(), path).c_str());
    }
}

bool withinBounds(const PackedImageHeader& header) {
    // A full-screen picture's surface is made at the header's size before the body is decoded.
    return header.width >= 1 && header.height >= 1 &&
           platform::gfx::fitsImageBudget(static_cast<std::uint32_t>(header.width),
                                          static_cast<std::uint32_t>(header.height)) &&
           header.unpackedSize >= 1 && header.unpackedSize <= ByteArray::maxUnpackedSize;
}

} // namespace

bool isPackedImagePath(const char16_t* path) {
    return path && packedExtensionOf(ZString(path)) != nullptr;
}

PackedImage readPackedImage(const char16_t* path) {
    const ZString name(path);
    io::ByteFileReader reader(path);
    PackedImage image;
    image.header = readHeader(reader);
    if (!withinBounds(image.header)) {
        throw excp::IOException(io::namingFile(u"画像ファイルのヘッダが不正です。", path).c_str());
    }
    // Set only now because the header is stored unscrambled. The path must be one that
    // isPackedImagePath accepts; for others the extension is null.
    reader.setIntKey(security::PasswordStore::getPassword(packedExtensionOf(name)));
    reader.setStringKey(0);
    ByteArray body;
    reader.readAll(body);
    reader.close();
    // A false result and an exception from unpack both reach the caller as an IOException naming
    // the path.
    if (!unpack(path, image.header.unpackedSize, body, image.file)) {
        throwImageLoadFailure(path);
    }
    return image;
}

ByteArray readWholeFile(const char16_t* path) {
    io::ByteFileReader reader(path);
    ByteArray file;
    if (!reader.isEOF()) {
        reader.readAll(file);
    }
    return file;
}

bool measureImageFile(const char16_t* path, platform::gfx::ImageSize& size) {
    const ByteArray file =
        isPackedImagePath(path) ? std::move(readPackedImage(path).file) : readWholeFile(path);
    return platform::gfx::succeeded(platform::gfx::imageDecoder().measure(bytesOf(file), size));
}

std::span<const std::byte> bytesOf(const ByteArray& file) {
    // An array without storage becomes an empty span, so no length is ever paired with a null
    // pointer.
    if (!file.data()) {
        return {};
    }
    return std::as_bytes(std::span(file.data(), static_cast<std::size_t>(file.length())));
}

void throwImageLoadFailure(const char16_t* path) {
    throw excp::IOException(io::namingFile(u"画像の読込みに失敗しました。", path).c_str());
}

} // namespace zolt::dxt::material
