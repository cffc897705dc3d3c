/*
 * Turns an icon's resource name into a file path, reads that file whole, decodes it and hands the
 * pixels to the window system. The large name is tried before the small one. An unknown name, an
 * absent file, a read error and an undecodable image are treated alike: the next name gets its
 * turn and no message is shown.
 */
#include "graphics/window/window_icons.h"

#include "foundation/byte_file_reader.h"
#include "foundation/exceptions.h"
#include "foundation/zfile.h"
#include "platform/gfx/image_decoder.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace zolt::awt {
namespace {

struct IconFile {
    std::u16string_view resourceName;
    const char16_t* path;
};

// The content build writes the window's icons into the data tree beside the game's images.
constexpr IconFile iconFiles[] = {
    {u"ICON", u"image/icon.png"},
    {u"SMALL_ICON", u"image/small_icon.png"},
};

bool readIcon(const char16_t* path, platform::gfx::Image& image) {
    if (!path || !io::ZFile(path).exists()) {
        return false;
    }
    ByteArray bytes;
    try {
        io::ByteFileReader reader(path);
        reader.readAll(bytes);
    } catch (const excp::Exception&) {
        return false;
    }
    // A view of bytes, not a copy, so the array has to live until decode returns.
    const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(bytes.data()),
                                          static_cast<std::size_t>(bytes.length()));
    // An image without width or height counts as unreadable even when decoding succeeded.
    return platform::gfx::succeeded(platform::gfx::imageDecoder().decode(file, image)) && image.width > 0 &&
           image.height > 0;
}

} // namespace

const char16_t* iconFileOf(const char16_t* resourceName) {
    if (!resourceName) {
        return nullptr;
    }
    for (const IconFile& icon : iconFiles) {
        // The string_view on the left makes this compare characters, not pointers, with case
        // mattering.
        if (icon.resourceName == resourceName) {
            return icon.path;
        }
    }
    return nullptr;
}

bool setWindowIcon(platform::window::Window* window, const char16_t* largeName, const char16_t* smallName) {
    // The platform shows one icon per window: the large one, or the small one when it alone exists.
    for (const char16_t* name : {largeName, smallName}) {
        platform::gfx::Image image;
        if (readIcon(iconFileOf(name), image)) {
            // The first decoded image settles the outcome: if the window system refuses it, the
            // small icon is not tried.
            return platform::window::windowSystem().setIcon(window, static_cast<int>(image.width),
                                                            static_cast<int>(image.height), image.pixels);
        }
    }
    return false;
}

} // namespace zolt::awt
