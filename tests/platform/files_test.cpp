/*
 * Tests the file layer on real files in a temporary directory: path resolution, attributes,
 * opening, text translation, renaming and the error reported for a refusal. The fixtures pair a
 * temporary directory, which prepares and inspects files directly, with the file system under
 * test, so that what was written is checked by a second route. Separate tests cover the conversion
 * between UTF-16 and code page 932. The last group checks the failing file system, which makes
 * chosen operations fail on demand.
 */
#include "platform/files/cp932.h"
#include "platform/files/full_path.h"
#include "platform/files/posix/posix_file_system.h"
#include "platform/files/test/failing_file_system.h"
#include "platform/files/test/open_fifo.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::files {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads until a read returns zero bytes, which marks the end. A failed read (nullopt) stops the
// loop too, and the bytes gathered so far are returned. The chunk size lets a test choose where
// one read ends and the next begins.
std::string readAll(File& file, std::size_t chunk = 64) {
    std::string bytes;
    std::vector<std::uint8_t> buffer(chunk);
    while (const auto count = file.read(buffer)) {
        if (*count == 0) {
            break;
        }
        bytes.append(reinterpret_cast<const char*>(buffer.data()), *count);
    }
    return bytes;
}

struct FullPathCase {
    std::u16string name;
    std::u16string expected;
};

// The result is worked out from the text alone, so none of these names has to exist. Both slashes
// count as separators, repeated ones collapse, and one at the end is kept. From \work\game, the
// first two of four ".." steps reach the root and the other two stay there. An empty name stays
// empty instead of becoming the working directory.
TEST(LexicalFullPathTest, ResolvesNamesAgainstTheWorkingDirectory) {
    const std::u16string directory = u"/work/game";
    const FullPathCase cases[] = {
        {u"setting.env", u"\\work\\game\\setting.env"},
        {u"image/kaya_walk.ztx", u"\\work\\game\\image\\kaya_walk.ztx"},
        {u"image\\sub/name.dat", u"\\work\\game\\image\\sub\\name.dat"},
        {u"image/", u"\\work\\game\\image\\"},
        {u"./", u"\\work\\game\\"},
        {u"../other/./file", u"\\work\\other\\file"},
        {u"a//b", u"\\work\\game\\a\\b"},
        {u"/etc/passwd", u"\\etc\\passwd"},
        {u"\\etc\\..\\tmp", u"\\tmp"},
        {u"../../../..", u"\\"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lexicalFullPath(c.name, directory), c.expected) << toUtf8(c.name);
    }
}

class PosixFileSystemTest : public ::testing::Test {
protected:
    std::unique_ptr<File> open(std::u16string_view path, OpenMode mode,
                               Translation translation = Translation::binary) {
        return files.open(path, mode, translation, nullptr);
    }

    // Relative names in the tests resolve inside this directory, as the first test confirms. It is
    // declared before the file system, so it is made first and removed last.
    test::TemporaryDirectory directory;
    PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, FullPathIsTheWorkingDirectoryJoinedWithBackslashes) {
    EXPECT_EQ(files.fullPath(u"setting.env"), directory.frameworkPath() + u"\\setting.env");
}

TEST_F(PosixFileSystemTest, AttributesTellFilesFromDirectoriesAndMissingNames) {
    directory.writeFile("five.bin", "12345");
    std::filesystem::create_directory(directory.path() / "image");

    const Attributes file = files.attributes(u"five.bin");
    EXPECT_TRUE(file.exists);
    EXPECT_FALSE(file.directory);
    EXPECT_EQ(file.size, 5u);

    // A separator at the end does not stop the folder from being found, and a folder reports size
    // 0 whatever the disk says.
    const Attributes folder = files.attributes(u"image\\");
    EXPECT_TRUE(folder.exists);
    EXPECT_TRUE(folder.directory);
    EXPECT_EQ(folder.size, 0u);

    EXPECT_FALSE(files.attributes(u"missing.bin").exists);
    EXPECT_FALSE(files.attributes(u"").exists);
}

TEST_F(PosixFileSystemTest, HiddenAndReadOnlyFollowTheNameAndThePermissions) {
    directory.writeFile(".hidden", "");
    directory.writeFile("locked", "");
    // Without further options, permissions() replaces all the bits, so no write permission is left
    // for anyone.
    std::filesystem::permissions(directory.path() / "locked", std::filesystem::perms::owner_read);
    EXPECT_TRUE(files.attributes(u".hidden").hidden);
    EXPECT_FALSE(files.attributes(u".hidden").readOnly);
    EXPECT_TRUE(files.attributes(u"locked").readOnly);
}

TEST_F(PosixFileSystemTest, ANameIsFoundWithCaseIgnoredInEveryComponent) {
    std::filesystem::create_directory(directory.path() / "Image");
    directory.writeFile("Image/Kaya_Walk.ZTX", "abc");

    // The folder, the file name and its extension all differ in case from what is on disk, so each
    // component has to be searched for.
    EXPECT_EQ(files.attributes(u"image\\kaya_walk.ztx").size, 3u);
    const auto file = open(u"IMAGE/kaya_walk.ztx", OpenMode::read);
    ASSERT_TRUE(file);
    EXPECT_EQ(readAll(*file), "abc");
}

// Both names exist side by side, so a search that took the first match with case ignored could
// return the wrong file.
TEST_F(PosixFileSystemTest, AnExactMatchWinsOverOneInAnotherCase) {
    directory.writeFile("NAME.txt", "upper");
    directory.writeFile("name.txt", "lower");
    const auto file = open(u"name.txt", OpenMode::read);
    ASSERT_TRUE(file);
    EXPECT_EQ(readAll(*file), "lower");
}

// Creating a second file that differs only in case would leave the old contents under the other
// name, so the write has to go to the existing file and keep its spelling.
TEST_F(PosixFileSystemTest, WritingANameThatExistsInAnotherCaseReplacesThatFile) {
    directory.writeFile("Setting.env", "old");
    const auto file = open(u"setting.env", OpenMode::write);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write(bytesOf("new")));
    ASSERT_TRUE(file->close());
    EXPECT_EQ(directory.readFile("Setting.env"), "new");
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "setting.env"));
}

TEST_F(PosixFileSystemTest, AFullPathOf260CharactersOrMoreNamesNoFile) {
    const std::u16string base = directory.frameworkPath() + u"\\";
    // The limit counts the whole path, not the name: with a base of 20 characters the names have
    // 239 and 240, giving paths of 259 (accepted) and 260 (refused).
    const std::u16string longName(259 - base.size(), u'n');
    const std::u16string tooLongName(260 - base.size(), u'n');
    directory.writeFile(toUtf8(longName), "x");
    directory.writeFile(toUtf8(tooLongName), "x");

    EXPECT_TRUE(files.attributes(base + longName).exists);
    EXPECT_FALSE(files.attributes(base + tooLongName).exists);
    // A relative name is measured after it has been joined to the working directory, so the short
    // form is refused as well.
    EXPECT_FALSE(open(tooLongName, OpenMode::read));
    EXPECT_FALSE(open(tooLongName, OpenMode::write));
    // The refused open for writing must not have truncated the file.
    EXPECT_EQ(directory.readFile(toUtf8(tooLongName)), "x");
}

TEST_F(PosixFileSystemTest, CreateNewNeverTruncatesAnExistingFile) {
    directory.writeFile("kept.bin", "data");
    EXPECT_FALSE(open(u"kept.bin", OpenMode::createNew));
    EXPECT_EQ(directory.readFile("kept.bin"), "data");

    const auto created = open(u"fresh.bin", OpenMode::createNew);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->close());
    EXPECT_TRUE(files.attributes(u"fresh.bin").exists);
}

TEST_F(PosixFileSystemTest, TextModeDropsACarriageReturnBeforeALineFeedOnly) {
    directory.writeFile("text.txt", "a\r\nb\rc\r\n\r");
    // A chunk of 1 puts a carriage return and its line feed into separate reads, so the reader has
    // to carry the pending return across calls. It also must not return 0 bytes for a dropped
    // return, since readAll would take that for the end. The 9 bytes become 7: two returns go,
    // while the one before "c" and the one at the end stay.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{64}}) {
        const auto file = open(u"text.txt", OpenMode::read, Translation::text);
        ASSERT_TRUE(file);
        EXPECT_EQ(readAll(*file, chunk), "a\nb\rc\n\r") << "chunk " << chunk;
    }
    const auto binary = open(u"text.txt", OpenMode::read);
    EXPECT_EQ(readAll(*binary), "a\r\nb\rc\r\n\r");
}

TEST_F(PosixFileSystemTest, TextModeWritesALineFeedAsCarriageReturnAndLineFeed) {
    const auto file = open(u"out.txt", OpenMode::write, Translation::text);
    ASSERT_TRUE(file);
    // The 8 bytes given become 10 on disk, one carriage return added for each of the two line
    // feeds.
    ASSERT_TRUE(file->write(bytesOf("one\ntwo\n")));
    ASSERT_TRUE(file->sync());
    ASSERT_TRUE(file->close());
    EXPECT_EQ(directory.readFile("out.txt"), "one\r\ntwo\r\n");
}

TEST_F(PosixFileSystemTest, RenameReplacesTheTargetWhole) {
    directory.writeFile("new.tmp", "new");
    directory.writeFile("target", "old contents");
    EXPECT_TRUE(files.rename(u"new.tmp", u"target", nullptr));
    EXPECT_EQ(directory.readFile("target"), "new");
    EXPECT_FALSE(files.attributes(u"new.tmp").exists);
    // The source is gone after the first rename, so repeating it fails.
    EXPECT_FALSE(files.rename(u"new.tmp", u"target", nullptr));
}

TEST_F(PosixFileSystemTest, OnlyARegularFileIsOpenedAndTheRefusalTellsWhy) {
    std::filesystem::create_directory(directory.path() / "folder");
    // Opening a FIFO can block until the other end is opened, and opening a device can have
    // effects of its own, so both have to be refused instead of being treated as files.
    const test::OpenFifo fifo(directory.path() / "fifo");
    ASSERT_TRUE(fifo.ready());
    struct Case {
        std::u16string path;
        OpenMode mode;
        FileError expected;
    };
    const Case cases[] = {
        {u"fifo", OpenMode::read, FileError::notRegularFile},
        {u"fifo", OpenMode::write, FileError::notRegularFile},
        {u"folder", OpenMode::read, FileError::isDirectory},
        {u"folder", OpenMode::write, FileError::isDirectory},
        {u"missing", OpenMode::read, FileError::notFound},
        {u"missing/inner", OpenMode::write, FileError::notFound},
        {u"/dev/null", OpenMode::read, FileError::notRegularFile},
        {u"/dev/null", OpenMode::write, FileError::notRegularFile},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that a reason left by the case before cannot pass for this one.
        FileError error = FileError::none;
        EXPECT_FALSE(files.open(c.path, c.mode, Translation::binary, &error)) << toUtf8(c.path);
        EXPECT_EQ(error, c.expected) << toUtf8(c.path);
    }
    // Nothing reached the FIFO, not even from the attempt to open it for writing.
    EXPECT_EQ(fifo.pending(), 0u);
    FileError error = FileError::other;
    directory.writeFile("plain", "x");
    EXPECT_TRUE(files.open(u"plain", OpenMode::read, Translation::binary, &error));
}

TEST_F(PosixFileSystemTest, AFifoOrADeviceIsNeitherAFileNorAFolder) {
    const test::OpenFifo fifo(directory.path() / "fifo");
    ASSERT_TRUE(fifo.ready());
    const Attributes attributes = files.attributes(u"fifo");
    EXPECT_TRUE(attributes.exists);
    // Special is a third kind: the name exists, but a caller that checks only for "not a
    // directory" would take it for a file.
    EXPECT_FALSE(attributes.directory);
    EXPECT_TRUE(attributes.special);
    EXPECT_TRUE(files.attributes(u"/dev/null").special);
    directory.writeFile("plain", "x");
    EXPECT_FALSE(files.attributes(u"plain").special);
}

TEST_F(PosixFileSystemTest, AFailedRenameTellsWhy) {
    directory.writeFile("new.tmp", "new");
    // The target is a folder with something in it, which a file cannot replace.
    std::filesystem::create_directories(directory.path() / "target" / "inside");
    FileError error = FileError::none;
    EXPECT_FALSE(files.rename(u"new.tmp", u"target", &error));
    EXPECT_EQ(error, FileError::isDirectory);
    EXPECT_FALSE(files.rename(u"gone.tmp", u"other", &error));
    EXPECT_EQ(error, FileError::notFound);
}

TEST_F(PosixFileSystemTest, AFileSeeksAndTellsItsSize) {
    directory.writeFile("five.bin", "12345");
    const auto file = open(u"five.bin", OpenMode::read);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 5u);
    ASSERT_TRUE(file->seek(3));
    EXPECT_EQ(readAll(*file), "45");
    // The read before this ran to the end of the file, so this also shows that seeking back makes
    // the bytes readable again.
    ASSERT_TRUE(file->seek(0));
    EXPECT_EQ(readAll(*file), "12345");
}

struct Cp932Case {
    std::u16string text;
    std::string bytes;
};

TEST(Cp932Test, ConvertsJapaneseTextBothWays) {
    // Only characters that survive the round trip belong here, since each case is checked in both
    // directions.
    const Cp932Case cases[] = {
        {u"ソ", "\x83\x5C"}, // a trail byte equal to "\" in ASCII
        {u"表", "\x95\x5C"},
        {u"①", "\x87\x40"}, // NEC extension, missing from plain Shift_JIS
        {u"～", "\x81\x60"},
        {u"\\~", "\\~"}, // 0x5C stays a backslash, not a yen sign
        {u"ｱ", "\xB1"},  // half-width katakana
        {u"abc漢字", "abc\x8A\xBF\x8E\x9A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toCp932(c.text), c.bytes) << toUtf8(c.text);
        EXPECT_EQ(fromCp932(c.bytes), c.text) << toUtf8(c.text);
    }
}

// Two characters share the bytes 0x8160, so text holding a wave dash does not come back unchanged.
TEST(Cp932Test, TheWaveDashIsStoredAsTheFullWidthTilde) {
    EXPECT_EQ(toCp932(u"〜"), "\x81\x60");
    EXPECT_EQ(fromCp932("\x81\x60"), u"～") << "code page 932 reads 0x8160 back as U+FF5E";
}

TEST(Cp932Test, InvalidBytesBecomeReplacementCharacters) {
    // The literal is split because "b" is a hexadecimal digit: in one piece, the escape would run
    // on and swallow it.
    EXPECT_EQ(fromCp932("a\x80"
                        "b"),
              u"a\uFFFDb");
    EXPECT_EQ(fromCp932("\xFD\xFE"), u"\uFFFD\uFFFD");
    // The space cannot be a trail byte, so only the lead byte is replaced and the space is kept as
    // a character of its own.
    EXPECT_EQ(fromCp932("\x81 x"), u"\uFFFD x") << "a lead byte without a valid trail byte";
    EXPECT_EQ(fromCp932("ok\x81"), u"ok\uFFFD") << "a character cut off at the end";
}

TEST(Cp932Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The emoji takes two UTF-16 units but gives a single question mark.
    EXPECT_EQ(toCp932(u"a\U0001F600b"), "a?b");
    EXPECT_EQ(toCp932(u"x\xD800"), "x?") << "an unpaired surrogate";
}

class FailingFileSystemTest : public ::testing::Test {
protected:
    test::TemporaryDirectory directory;
    test::FailingFileSystem files;
};

TEST_F(FailingFileSystemTest, FailsANamedOperationAfterTheGivenNumberOfSuccesses) {
    // The number is how many calls succeed first: with 1, "one" is written, and the second and
    // third writes both fail. Failed calls are counted too, hence 3 at the end.
    files.fail(test::Operation::write, 1);
    const auto file = files.open(u"out.bin", OpenMode::write, Translation::binary, nullptr);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->write(bytesOf("one")));
    EXPECT_FALSE(file->write(bytesOf("two")));
    EXPECT_FALSE(file->write(bytesOf("three")));
    EXPECT_TRUE(file->close());
    EXPECT_EQ(directory.readFile("out.bin"), "one");
    EXPECT_EQ(files.calls(test::Operation::write), 3);
}

TEST_F(FailingFileSystemTest, FailsOpeningForReadingAndWritingSeparately) {
    directory.writeFile("in.bin", "x");
    files.fail(test::Operation::openRead);
    EXPECT_FALSE(files.open(u"in.bin", OpenMode::read, Translation::binary, nullptr));
    EXPECT_TRUE(files.open(u"out.bin", OpenMode::write, Translation::binary, nullptr));
    files.clear();
    // The write failure also covers createNew, and the refused open must leave no empty file
    // behind.
    files.fail(test::Operation::openWrite);
    EXPECT_TRUE(files.open(u"in.bin", OpenMode::read, Translation::binary, nullptr));
    EXPECT_FALSE(files.open(u"new.bin", OpenMode::createNew, Translation::binary, nullptr));
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "new.bin"));
}

TEST_F(FailingFileSystemTest, AFailedCloseStillClosesTheFile) {
    files.fail(test::Operation::close);
    const auto file = files.open(u"out.bin", OpenMode::write, Translation::binary, nullptr);
    ASSERT_TRUE(file->write(bytesOf("data")));
    EXPECT_FALSE(file->close());
    // The data is on disk although close reported a failure, so a caller cannot take a failed
    // close to mean that nothing was written.
    EXPECT_EQ(directory.readFile("out.bin"), "data");
}

TEST_F(FailingFileSystemTest, AFailureReportsTheReasonItWasGiven) {
    files.fail(test::Operation::openWrite, 0, FileError::readOnlyFileSystem);
    FileError error = FileError::none;
    EXPECT_FALSE(files.open(u"out.bin", OpenMode::write, Translation::binary, &error));
    EXPECT_EQ(error, FileError::readOnlyFileSystem);
    files.clear();
    files.fail(test::Operation::write, 0, FileError::noSpace);
    const auto file = files.open(u"out.bin", OpenMode::write, Translation::binary, nullptr);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->write(bytesOf("x")));
    // Open reports its reason through the pointer, while an operation on an open file leaves it in
    // the file's error().
    EXPECT_EQ(file->error(), FileError::noSpace);
}

TEST_F(FailingFileSystemTest, FailsReadsFlushesSyncsAndRenames) {
    directory.writeFile("in.bin", "x");
    // The failures are armed together and each applies to its own operation, so opening both files
    // still works.
    files.fail(test::Operation::read);
    files.fail(test::Operation::flush);
    files.fail(test::Operation::sync);
    files.fail(test::Operation::rename);
    const auto in = files.open(u"in.bin", OpenMode::read, Translation::binary, nullptr);
    std::uint8_t byte = 0;
    EXPECT_EQ(in->read({&byte, 1}), std::nullopt);
    const auto out = files.open(u"out.bin", OpenMode::write, Translation::binary, nullptr);
    EXPECT_FALSE(out->flush());
    EXPECT_FALSE(out->sync());
    EXPECT_FALSE(files.rename(u"in.bin", u"moved.bin", nullptr));
    // A failed rename leaves the source in place.
    EXPECT_TRUE(files.attributes(u"in.bin").exists);
}

} // namespace
} // namespace platform::files
