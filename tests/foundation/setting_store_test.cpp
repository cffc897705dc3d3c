/*
 * Exercises a store that maps setting names to text values, loads them when constructed and writes
 * them back on save. The file name decides the format: "setting.env" holds counted UTF-16LE lines,
 * "setting.ini" and "setting.txt" hold code page 932 text lines. Each entry is saved as "[key] =
 * value" in key order, by way of a ".tmp" file that is renamed over the old one. Loading tolerates
 * damage and keeps what it could read, whereas a failed save throws and leaves the old file alone.
 * Tests build input with lineFile and compare either the map or the exact bytes.
 */
#include "foundation/exceptions.h"
#include "foundation/setting_store.h"

#include "platform/files/test/failing_file_system.h"
#include "platform/files/test/open_fifo.h"
#include "platform/files/test/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace zolt::io {
namespace {

using platform::files::test::Operation;
using Values = SettingStore::Values;

// One line of a byte file: the character count, little-endian, then the UTF-16LE text.
std::string lineBytes(std::u16string_view text) {
    // Built by hand, without the writer, so a mistake in the writer cannot hide in the expectation
    // as well. A count of 12 becomes 0C 00 00 00, and each code unit follows low byte first, so
    // "S" becomes 53 00.
    std::string bytes;
    const auto count = static_cast<std::uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((count >> shift) & 0xFF);
    }
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// No separator goes between lines; the count in front of each one is all that tells where it ends.
std::string lineFile(std::initializer_list<std::u16string_view> lines) {
    std::string bytes;
    for (const auto line : lines) {
        bytes += lineBytes(line);
    }
    return bytes;
}

// A new directory for each test, so the store's relative default name never meets a file left by
// another test.
class SettingStoreTest : public ::testing::Test {
protected:
    platform::files::test::TemporaryDirectory directory;
};

// Constructing a store already creates the file, but with no bytes in it; set changes only the
// map, and the file gets its contents from save. A later read still returns false although the
// file exists by then.
TEST_F(SettingStoreTest, AMissingFileIsCreatedEmptyAndFilledBySave) {
    SettingStore store;
    EXPECT_TRUE(store.isBinaryMode());
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(std::filesystem::exists(directory.path() / "setting.env"));
    EXPECT_EQ(directory.readFile("setting.env"), "");
    EXPECT_FALSE(store.read()) << "the file was missing when the store resolved it";

    store.set(u"SCREEN", u"1");
    store.save();
    EXPECT_EQ(directory.readFile("setting.env"), lineFile({u"[SCREEN] = 1"}));
}

// "[SCREEN] = 1" has 12 characters, so the count is 0x0C and the text takes 24 bytes.
TEST_F(SettingStoreTest, ALineIsItsCountAndItsUtf16Text) {
    SettingStore store;
    store.set(u"SCREEN", u"1");
    store.save();
    const std::string bytes = directory.readFile("setting.env");
    ASSERT_EQ(bytes.size(), 4u + 24u);
    // The length is given because the literal contains NUL bytes, which would otherwise cut the
    // string short.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x0C\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(4, 4), std::string("[\0S\0", 4));
}

// The keys are set out of order to show that saving sorts them. Comparison is by code unit, so
// capitals come before small letters and no language's sorting rules apply: "KEYskill" precedes
// "KEYsoak" because "k" is less than "o".
TEST_F(SettingStoreTest, SaveWritesTheKeysInCodeUnitOrder) {
    SettingStore store;
    for (const char16_t* key :
         {u"SCREEN", u"LEVEL", u"KEYattack", u"KEYjump", u"KEYskill", u"KEYsoak", u"KEYhelp", u"KEYpause",
          u"COMBO", u"VOLUMEse", u"VOLUMEvoice", u"VOLUMEbgm"}) {
        store.set(key, u"0");
    }
    store.save();
    EXPECT_EQ(directory.readFile("setting.env"),
              lineFile({u"[COMBO] = 0", u"[KEYattack] = 0", u"[KEYhelp] = 0", u"[KEYjump] = 0",
                        u"[KEYpause] = 0", u"[KEYskill] = 0", u"[KEYsoak] = 0", u"[LEVEL] = 0",
                        u"[SCREEN] = 0", u"[VOLUMEbgm] = 0", u"[VOLUMEse] = 0", u"[VOLUMEvoice] = 0"}));
}

// Values stay text throughout, so "-5" survives unchanged. Asking for an unknown key gives an
// empty text and no error, so contains is the way to tell a missing entry from an empty one.
TEST_F(SettingStoreTest, ASavedFileReadsBackAsTheSameMap) {
    const Values values{{u"COMBO", u"0"}, {u"KEYattack", u"16"}, {u"SCREEN", u"2"}, {u"VOLUMEse", u"-5"}};
    {
        SettingStore store;
        for (const auto& [key, value] : values) {
            store.set(key, value);
        }
        store.save();
    }
    const SettingStore again;
    EXPECT_EQ(again.values(), values);
    EXPECT_EQ(again.get(u"KEYattack"), u"16");
    EXPECT_TRUE(again.contains(u"SCREEN"));
    EXPECT_FALSE(again.contains(u"LEVEL"));
    EXPECT_EQ(again.get(u"LEVEL"), u"");
}

// The first token is the key and the second the value, so "KEYjump,32" loads without brackets or
// an equals sign. When a file repeats a key the earlier line wins, the opposite of set, which
// overwrites.
TEST_F(SettingStoreTest, LinesAreSplitAtBracketsCommasBlanksAndEqualsSigns) {
    directory.writeFile("setting.env", lineFile({u"[SCREEN] = 1", u"[LEVEL] = 12 extra", u"KEYjump,32",
                                                 u"[SCREEN] = 2", u"[VOLUMEse] = 5 0"}));
    const SettingStore store;
    EXPECT_EQ(store.values(),
              (Values{{u"SCREEN", u"1"}, {u"LEVEL", u"12"}, {u"KEYjump", u"32"}, {u"VOLUMEse", u"5"}}))
        << "the first of a duplicate key stays; a third token is ignored";
}

// "[KEYjump]" yields one token and "=" none, so neither has a value. Loading goes on with the next
// line, as the LEVEL entry shows.
TEST_F(SettingStoreTest, AMalformedLineIsSkipped) {
    directory.writeFile("setting.env", lineFile({u"[SCREEN] = 1", u"[KEYjump]", u"=", u"[LEVEL] = 12"}));
    const SettingStore store;
    EXPECT_EQ(store.values(), (Values{{u"SCREEN", u"1"}, {u"LEVEL", u"12"}}));
}

TEST_F(SettingStoreTest, AnEntryThatWouldBeSavedTooLongToReadBackIsSkipped) {
    // 1021 characters read, but "[key] = value" would take 1025, more than a reader takes whole.
    const std::u16string longLine = std::u16string(600, u'K') + u" " + std::u16string(420, u'V');
    // Saved, this entry takes 600 + 417 characters plus 5 for the brackets, blanks and equals
    // sign: 1022, within the 1023 that a reader returns whole. The one above reaches 600 + 420 + 5
    // = 1025 and is dropped on loading, before a save could write a line that no reader would
    // return.
    const std::u16string longestKept = std::u16string(600, u'k') + u" " + std::u16string(417, u'v');
    directory.writeFile("setting.env", lineFile({u"[SCREEN] = 1", longLine, longestKept}));
    Values read;
    {
        SettingStore store;
        // Copied out because the store ends with the block, while the values are still needed to
        // compare with the reloaded file.
        read = store.values();
        store.save();
    }
    EXPECT_EQ(read, (Values{{u"SCREEN", u"1"}, {std::u16string(600, u'k'), std::u16string(417, u'v')}}));
    EXPECT_EQ(SettingStore().values(), read) << "what was saved reads back as it was";
}

// Each line is 4 + 24 = 28 bytes, 56 in all. The cuts leave 55 bytes (one text byte missing), 34
// (a whole count and one character) and 30 (half a count). In every case the second line is
// dropped and the first stays.
TEST_F(SettingStoreTest, ATruncatedFileKeepsTheEntriesBeforeTheDamage) {
    const std::string whole = lineFile({u"[SCREEN] = 1", u"[LEVEL] = 12"});
    for (const std::size_t cut : {whole.size() - 1, whole.size() - 22, whole.size() - 26}) {
        directory.writeFile("setting.env", whole.substr(0, cut));
        const SettingStore store;
        EXPECT_EQ(store.values(), (Values{{u"SCREEN", u"1"}})) << "cut at " << cut;
    }
}

TEST_F(SettingStoreTest, AnUnreadableFileKeepsWhatWasRead) {
    directory.writeFile("setting.env",
                        lineFile({u"[COMBO] = 0", u"[LEVEL] = 12", u"[SCREEN] = 1", u"[VOLUMEse] = 7"}));
    platform::files::test::FailingFileSystem files;
    const platform::ScopedBackend<platform::files::FileSystem> backend(files);

    // A file that cannot be opened gives an empty store, not an exception.
    files.fail(Operation::openRead);
    EXPECT_TRUE(SettingStore().values().empty());

    // The second argument of fail is how many reads succeed first, so each round breaks the
    // loading a little later. How many entries survive is left open; they must be fewer than four,
    // and each must be right.
    for (int reads = 0; reads < 6; ++reads) {
        files.clear();
        files.fail(Operation::read, reads);
        const SettingStore store;
        const Values all{{u"COMBO", u"0"}, {u"LEVEL", u"12"}, {u"SCREEN", u"1"}, {u"VOLUMEse", u"7"}};
        EXPECT_LT(store.values().size(), all.size()) << reads << " reads succeed";
        for (const auto& [key, value] : store.values()) {
            // Looking up with at throws for an unknown key, so an invented entry fails the test
            // just as a wrong value does.
            EXPECT_EQ(all.at(key), value);
        }
    }
}

TEST_F(SettingStoreTest, SetReplacesOrAdds) {
    directory.writeFile("setting.env", lineFile({u"[SCREEN] = 1"}));
    SettingStore store;
    store.set(u"SCREEN", u"2");
    store.set(u"COMBO", u"0");
    EXPECT_EQ(store.values(), (Values{{u"COMBO", u"0"}, {u"SCREEN", u"2"}}));
}

// Saving does not quote or refuse blanks, while loading splits at them. A value of several words
// is therefore whole in the file but shrinks to its first word on the next load.
TEST_F(SettingStoreTest, AValueWithABlankIsWrittenWholeButReadsBackAsItsFirstWord) {
    {
        SettingStore store;
        store.set(u"NAME", u"two words");
        store.save();
    }
    EXPECT_EQ(directory.readFile("setting.env"), lineFile({u"[NAME] = two words"}));
    EXPECT_EQ(SettingStore().get(u"NAME"), u"two");
}

// The operations are those a save goes through, up to the rename that puts the new file in place.
// Until that rename succeeds the old file must keep every byte, and a failed save must also remove
// its temporary file.
TEST_F(SettingStoreTest, AFailedSaveLeavesTheOldFileWhole) {
    const std::string old = lineFile({u"[COMBO] = 0", u"[SCREEN] = 1"});
    platform::files::test::FailingFileSystem files;
    const platform::ScopedBackend<platform::files::FileSystem> backend(files);
    for (const Operation operation :
         {Operation::openWrite, Operation::write, Operation::close, Operation::sync, Operation::rename}) {
        directory.writeFile("setting.env", old);
        files.clear();
        // Built before the failure is armed, so that loading works and only the save is hit.
        SettingStore store;
        store.set(u"SCREEN", u"2");
        store.set(u"KEYjump", u"32");
        files.fail(operation);
        // Any exception will do here, because the type depends on the step: a failed open is a
        // FileNotFoundException, a failed write an IOException.
        EXPECT_ANY_THROW(store.save()) << static_cast<int>(operation);
        EXPECT_EQ(directory.readFile("setting.env"), old) << static_cast<int>(operation);
        EXPECT_FALSE(std::filesystem::exists(directory.path() / "setting.env.tmp"));
    }
}

// Returns the message of a failed save, or a marker text when the save succeeds, so that an
// unexpected success shows up as a mismatch.
std::u16string messageOfSave(SettingStore& store) {
    try {
        store.save();
    } catch (const excp::Exception& e) {
        return e.getMessage();
    }
    return u"(no exception)";
}

// Each failed save names the file that failed, as its Linux path, and the system's reason.
TEST_F(SettingStoreTest, AFailedSaveNamesItsFileAndTheReason) {
    const std::u16string settings = (directory.path() / "setting.env").u16string();
    const std::u16string temporary = settings + u".tmp";
    const std::u16string ioText = excp::IOException().getMessage();
    const auto notFound = [](const std::u16string& path, const char16_t* reason) {
        return std::u16string(excp::FileNotFoundException((path + reason).c_str()).getMessage());
    };
    // Which path is named depends on the step: opening, writing and syncing concern the ".tmp"
    // file, while a failed rename names the settings file itself. Only the open failure is worded
    // by FileNotFoundException.
    const struct {
        const char* name;
        Operation operation;
        platform::files::FileError reason;
        std::u16string message;
    } cases[] = {
        {"read-only file system", Operation::openWrite, platform::files::FileError::readOnlyFileSystem,
         notFound(temporary, u"：読み取り専用のファイルシステムです。")},
        {"permission denied", Operation::openWrite, platform::files::FileError::accessDenied,
         notFound(temporary, u"：アクセスが拒否されました。")},
        {"disk full", Operation::write, platform::files::FileError::noSpace,
         ioText + u"：" + temporary + u"：ディスクの空きが足りません。"},
        {"commit", Operation::sync, platform::files::FileError::other,
         ioText + u"：" + temporary + u"：入出力エラーが発生しました。"},
        {"rename", Operation::rename, platform::files::FileError::accessDenied,
         ioText + u"：" + settings + u"：アクセスが拒否されました。"},
    };
    platform::files::test::FailingFileSystem files;
    const platform::ScopedBackend<platform::files::FileSystem> backend(files);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.clear();
        SettingStore store;
        store.set(u"SCREEN", u"1");
        // The 0 lets no call succeed first; the third argument picks the error whose reason must
        // appear in the message.
        files.fail(c.operation, 0, c.reason);
        EXPECT_EQ(messageOfSave(store), c.message);
    }
}

// A folder or a FIFO where the settings file or its temporary file should be is the user's: it is
// neither read (a FIFO would never end) nor replaced, and the save's box says why.
TEST_F(SettingStoreTest, AFolderOrAFifoInPlaceOfTheFileIsLeftAlone) {
    const std::u16string settings = (directory.path() / "setting.env").u16string();
    const auto refused = [](const std::u16string& path, const char16_t* reason) {
        return std::u16string(excp::FileNotFoundException((path + reason).c_str()).getMessage());
    };
    const char16_t* folder = u"：ファイルではなくフォルダです。";
    const char16_t* special = u"：通常のファイルではありません。";
    const struct {
        const char* name;
        const char* occupied;
        bool fifo;
        std::u16string message;
    } cases[] = {
        {"folder as the file", "setting.env", false, refused(settings, folder)},
        {"FIFO as the file", "setting.env", true, refused(settings, special)},
        {"folder as the temporary", "setting.env.tmp", false, refused(settings + u".tmp", folder)},
        {"FIFO as the temporary", "setting.env.tmp", true, refused(settings + u".tmp", special)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a directory of its own, since the folder or FIFO left by one case would
        // be in the way of the next.
        platform::files::test::TemporaryDirectory place;
        const auto occupied = place.path() / c.occupied;
        // Optional because only the FIFO cases need it. It lives to the end of the round, so that
        // pending can be asked after the save.
        std::optional<platform::files::test::OpenFifo> fifo;
        if (c.fifo) {
            fifo.emplace(occupied);
            ASSERT_TRUE(fifo->ready());
        } else {
            std::filesystem::create_directory(occupied);
        }
        const std::u16string shown = (place.path() / "setting.env").u16string();
        SettingStore store;
        EXPECT_TRUE(store.values().empty());
        store.set(u"SCREEN", u"1");
        std::u16string expected = c.message;
        // The table was built with the fixture's path, but this round runs in another directory.
        // Only the part up to "setting.env" is swapped, so a ".tmp" ending and the reason behind
        // it stay in place.
        expected.replace(expected.find(settings), settings.size(), shown);
        EXPECT_EQ(messageOfSave(store), expected);
        // The type must be unchanged: a save that renamed its file over the FIFO would leave a
        // regular file here.
        EXPECT_EQ(std::filesystem::status(occupied).type(),
                  c.fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
        if (fifo) {
            EXPECT_EQ(fifo->pending(), 0u) << "nothing was written into the FIFO";
        }
    }
}

TEST_F(SettingStoreTest, AFailedWriteIsAnIOException) {
    platform::files::test::FailingFileSystem files;
    const platform::ScopedBackend<platform::files::FileSystem> backend(files);
    SettingStore store;
    store.set(u"SCREEN", u"1");
    files.fail(Operation::write);
    EXPECT_THROW(store.save(), excp::IOException);
}

// In code page 932 the character 表 is the two bytes 95 5C, and the second is also the code of a
// backslash, so the text must not be treated byte by byte. "A" comes first in the file although it
// was set last.
TEST_F(SettingStoreTest, ATextSettingsFileHoldsCodePage932LinesWithCarriageReturns) {
    {
        SettingStore store(u"setting.ini");
        EXPECT_FALSE(store.isBinaryMode());
        store.set(u"NAME", u"表");
        store.set(u"A", u"1");
        store.save();
    }
    EXPECT_EQ(directory.readFile("setting.ini"), "[A] = 1\r\n[NAME] = \x95\x5C\r\n");
    EXPECT_EQ(SettingStore(u"setting.ini").values(), (Values{{u"A", u"1"}, {u"NAME", u"表"}}));
}

// An empty line stops the loading, so B is never seen. This differs from a malformed line, which
// is skipped.
TEST_F(SettingStoreTest, AnEmptyLineEndsTheReading) {
    directory.writeFile("setting.txt", "[A] = 1\r\n\r\n[B] = 2\r\n");
    EXPECT_EQ(SettingStore(u"setting.txt").values(), (Values{{u"A", u"1"}}));
}

} // namespace
} // namespace zolt::io
