// The texture tests' world: a temporary working directory for image files, the recording graphics
// device with its script, a decoder that decodes real image files, and the data-file key registered.
#pragma once

#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/scripted_image_decoder.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace zolt::dxt::test {

inline constexpr std::uint32_t dataKey = 0x7A6F6C74;

class TextureFixture : public ::testing::Test {
protected:
    TextureFixture() {
        security::PasswordStore::setPassword("ztx", static_cast<std::int32_t>(dataKey));
        security::PasswordStore::setPassword("zsf", static_cast<std::int32_t>(dataKey));
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((directory.path() / name).parent_path());
        directory.writeFile(name, bytes);
    }
    // A PNG of one colour, packed with the data-file key into a file of the given name.
    void writePacked(const std::string& name, int width, int height, std::uint32_t argb = 0xFF336699u) const {
        writeFile(name,
                  packImage(makeSolidPng(width, height, argb), {1, 1, width, height, std::nullopt}, dataKey));
    }

    platform::gfx::test::TestTexture& pixelsOf(platform::gfx::Texture* texture) const {
        return *static_cast<platform::gfx::test::TestTexture*>(texture);
    }

    platform::files::test::TemporaryDirectory directory;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    platform::gfx::test::ScriptedImageDecoder decoder{script};
    platform::ScopedBackend<platform::gfx::ImageDecoder> installed{decoder};
};

// The message of the framework exception the call raises, or "" when it raises none.
inline std::u16string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const excp::Exception& error) {
        return error.getMessage();
    }
    return u"";
}

} // namespace zolt::dxt::test
