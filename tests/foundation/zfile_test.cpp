/*
 * Checks how ZFile turns a name into a path, an existence flag, a file flag and a size. The
 * fixture gives each test a fresh temporary directory, against which relative names are expected
 * to resolve. What a test needs on disk is put there before the ZFile is built, because the
 * attributes are a snapshot taken at construction; the tests of assignment and createNewFile()
 * turn that order round to show when the snapshot goes stale.
 */
#include "foundation/zfile.h"

#include "platform/files/test/open_fifo.h"
#include "platform/files/test/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zolt::io {
namespace {

class ZFileTest : public ::testing::Test {
protected:
    std::u16string inDirectory(std::u16string_view name) const {
        return directory.frameworkPath() + u"\\" + std::u16string(name);
    }

    platform::files::test::TemporaryDirectory directory;
};

TEST_F(ZFileTest, AMissingFileIsResolvedAgainstTheWorkingDirectory) {
    const ZFile file(u"setting.env");
    EXPECT_EQ(file.getPath(), inDirectory(u"setting.env"));
    EXPECT_FALSE(file.exists());
    // isFile() holds for a missing name too, so a caller needs exists() to know that something is
    // there.
    EXPECT_TRUE(file.isFile());
    EXPECT_EQ(file.size(), 0u);
}

TEST_F(ZFileTest, AnExistingFileHasItsSize) {
    directory.writeFile("data.bin", "1234567");
    const ZFile file(u"data.bin");
    EXPECT_TRUE(file.exists());
    EXPECT_TRUE(file.isFile());
    EXPECT_EQ(file.size(), 7u);
}

TEST_F(ZFileTest, ADirectoryWithATrailingSeparatorLosesIt) {
    std::filesystem::create_directory(directory.path() / "image");
    for (const char16_t* name : {u"image/", u"image\\", u"image"}) {
        const ZFile folder(name);
        EXPECT_EQ(folder.getPath(), inDirectory(u"image"));
        EXPECT_TRUE(folder.exists());
        EXPECT_FALSE(folder.isFile());
    }
}

TEST_F(ZFileTest, AFifoExistsButIsNoFile) {
    const platform::files::test::OpenFifo fifo(directory.path() / "setting.env");
    ASSERT_TRUE(fifo.ready());
    const ZFile file(u"setting.env");
    EXPECT_TRUE(file.exists());
    EXPECT_FALSE(file.isFile());
    EXPECT_EQ(file.size(), 0u);
}

TEST_F(ZFileTest, BothSeparatorsAndDotDotAreResolvedByTheirText) {
    std::filesystem::create_directories(directory.path() / "image" / "sub");
    directory.writeFile("image/kaya_walk.ztx", "abc");
    // The text folds to image\kaya_walk.ztx: "sub" and the ".." after it cancel out, and the "/"
    // becomes a backslash.
    const ZFile file(u"image\\sub/../kaya_walk.ztx");
    EXPECT_EQ(file.getPath(), inDirectory(u"image\\kaya_walk.ztx"));
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(std::u16string(file.getName()), u"kaya_walk.ztx");
}

TEST_F(ZFileTest, ANameInAnotherCaseFindsTheFile) {
    std::filesystem::create_directory(directory.path() / "Sound");
    directory.writeFile("Sound/Hit.WAV", "RIFF");
    const ZFile file(u"sound/hit.wav");
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 4u);
}

TEST_F(ZFileTest, TheDefaultIsTheWorkingDirectoryWithoutAskingTheFileSystem) {
    const ZFile here;
    EXPECT_EQ(here.getPath(), directory.frameworkPath());
    EXPECT_TRUE(here.exists());
    EXPECT_FALSE(here.isFile());
}

TEST_F(ZFileTest, ANullNameGivesAnEmptyPath) {
    const ZFile none(static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(none.getPath(), u"");
    EXPECT_TRUE(none.exists());
    EXPECT_FALSE(none.isFile());
}

TEST_F(ZFileTest, AFullPathOf260CharactersOrMoreIsKeptWholeButNamesNoFile) {
    const std::u16string base = directory.frameworkPath() + u"\\";
    // Pads the name so that the full path is exactly 260 characters: a base of 40 takes a name of
    // 220. The subtraction is unsigned, so it needs a base no longer than 260.
    const std::u16string name(260 - base.size(), u'n');
    directory.writeFile(std::string(name.begin(), name.end()), "x");
    ZFile file(name);
    EXPECT_EQ(file.getPath(), base + name) << "the path is not cut or garbled";
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.createNewFile());
}

TEST_F(ZFileTest, PathsOf1024CharactersOrMoreAreNotHandedOut) {
    const ZFile file(std::u16string(1100, u'x'));
    EXPECT_EQ(file.getPath(), u"");
    EXPECT_EQ(file.getAbsolutePath(), nullptr);
    EXPECT_EQ(file.getName(), nullptr);
}

TEST_F(ZFileTest, GetAbsolutePathAndGetNameFillTheSharedBuffer) {
    const ZFile file(u"setting.env");
    // Compares addresses, not text. Both getters write to one buffer, so each text is checked
    // before the next getter replaces it: after getName() the full path is gone.
    EXPECT_EQ(file.getAbsolutePath(), sharedPathBuffer);
    EXPECT_EQ(std::u16string(sharedPathBuffer), inDirectory(u"setting.env"));
    EXPECT_EQ(file.getName(), sharedPathBuffer);
    EXPECT_EQ(std::u16string(sharedPathBuffer), u"setting.env");
}

TEST_F(ZFileTest, AssignmentReadsTheAttributesAgain) {
    ZFile file(u"later.bin");
    ZFile other(u"later.bin");
    directory.writeFile("later.bin", "12");
    EXPECT_FALSE(file.exists()) << "attributes are read when the object is made";
    // The other object was also built before the file was written, so its own snapshot says
    // missing. Copying that would keep exists() false; only a new look at the disk gives true and
    // a size of 2.
    file = other;
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 2u);
    file.readAttributes();
    EXPECT_EQ(file.size(), 2u);
}

TEST_F(ZFileTest, CreateNewFileCreatesButNeverTruncates) {
    ZFile fresh(u"fresh.env");
    EXPECT_TRUE(fresh.createNewFile());
    EXPECT_TRUE(std::filesystem::exists(directory.path() / "fresh.env"));
    EXPECT_FALSE(fresh.exists()) << "the attributes are not read again";

    directory.writeFile("kept.env", "contents");
    ZFile kept(u"kept.env");
    // False here means that the name was already taken; the contents check shows that the refused
    // call did not empty the file.
    EXPECT_FALSE(kept.createNewFile());
    EXPECT_EQ(directory.readFile("kept.env"), "contents");
}

TEST_F(ZFileTest, CreateNewFileReportsAFolderThatIsMissing) {
    // Parent folders are not made on demand, so a missing one makes the call return false.
    ZFile file(u"no/such/folder/file.env");
    EXPECT_FALSE(file.createNewFile());
}

} // namespace
} // namespace zolt::io
