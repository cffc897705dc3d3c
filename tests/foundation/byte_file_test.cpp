/*
 * Checks the byte file reader and writer against exact bytes, against each other and against a
 * file system that fails on demand. A line is stored as a 4-byte little-endian character count and
 * then its UTF-16LE text. The integer key is XORed over integers and counts, the one-byte string
 * key over each text byte. Tests put bytes into the fixture's temporary directory, or let a writer
 * make the file, then read them back with the same keys set before the first value. Failure tests
 * compare whole messages, so the wording, the path and the system's reason are all pinned.
 */
#include "foundation/byte_file_reader.h"
#include "foundation/byte_file_writer.h"

#include "foundation/exceptions.h"
#include "foundation/zfile.h"
#include "platform/files/test/failing_file_system.h"
#include "platform/files/test/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using platform::files::test::FailingFileSystem;
using platform::files::test::Operation;
using zolt::ByteArray;
using zolt::ZString;
using zolt::excp::EOFException;
using zolt::excp::Exception;
using zolt::excp::FileNotFoundException;
using zolt::excp::IOException;
using zolt::io::ByteFileReader;
using zolt::io::ByteFileWriter;
using zolt::io::ZFile;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The line "abc" with both keys 0.
const Bytes abcLine{0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00};

// Joins the parts with nothing between them, so a case can pair a count with text that does not
// match it.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Low byte first, whatever the byte order of the machine: 1500 is 0x5DC and becomes DC 05 00 00.
// Each cast keeps just the low eight bits of the shifted value.
Bytes countBytes(std::uint32_t count) {
    return {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
            static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
}

// A line of count characters "x", unkeyed.
Bytes lineOf(int count, char16_t character = u'x') {
    // The count is in characters, not bytes, so lineOf(2) is 4 + 2 * 2 = 8 bytes long.
    Bytes line = countBytes(static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        line.push_back(static_cast<std::uint8_t>(character));
        line.push_back(static_cast<std::uint8_t>(character >> 8));
    }
    return line;
}

// Turns a thrown Exception into its text, so that tests can compare the message and not just the
// type. An action that throws nothing yields a marker text, which then shows up in the failed
// comparison. Exceptions of other types pass through and fail the test.
std::u16string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.getMessage();
    }
    return u"(no exception)";
}

// The base texts are taken from default-constructed exceptions, so the expectations below follow
// the classes' own wording and spell out only the path and reason added to it.
const std::u16string ioText = IOException().getMessage();
const std::u16string eofText = EOFException().getMessage();
const std::u16string otherReason = u"：入出力エラーが発生しました。";

// GoogleTest builds a new fixture for each test, so every test starts in a fresh temporary
// directory and may reuse file names.
class ByteFileTest : public ::testing::Test {
protected:
    // Names are relative to the temporary directory, which is the working directory meanwhile.
    ZString write(const char* name, const Bytes& bytes) const {
        // The size is passed explicitly because the bytes contain zeros, which would otherwise end
        // the text early.
        directory_.writeFile(name,
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return ZString(name);
    }

    // The file's path as a message shows it: the Linux path.
    std::u16string shown(const char* name) const { return (directory_.path() / name).u16string(); }

    // Converts each char to an unsigned byte, so that 0xFF compares equal to 0xFF even where char
    // is signed.
    Bytes contents(const char* name) const {
        const std::string text = directory_.readFile(name);
        return Bytes(text.begin(), text.end());
    }

private:
    platform::files::test::TemporaryDirectory directory_;
};

} // namespace

// The remaining size counts bytes: 4 for the count and 3 * 2 for the text make 10. Reading a line
// at the end gives null instead of throwing, which is how a caller's loop can stop.
TEST_F(ByteFileTest, ALineFileReadsItsLinesAndThenNull) {
    ByteFileReader reader(write("abc.bin", abcLine).c_str());
    EXPECT_EQ(reader.getRemaining(), 10);
    EXPECT_FALSE(reader.isEOF());
    EXPECT_EQ(std::u16string(reader.readLine()), u"abc");
    EXPECT_TRUE(reader.isEOF());
    EXPECT_EQ(reader.readString(), nullptr);
}

// Worked values: with integer key 0x01020304 the count 3 becomes 0x01020307, stored as 07 03 02
// 01. With string key 0x5A the letter "a" (61 00) becomes 3B 5A, since the zero high byte is keyed
// as well. A key of 0 leaves its values as they are.
TEST_F(ByteFileTest, EachKeyScramblesOnlyItsOwnValues) {
    struct Case {
        const char* name;
        std::int32_t intKey;
        std::uint8_t stringKey;
        Bytes stored;
    };
    const Case cases[] = {
        {"no key", 0, 0, abcLine},
        {"line key alone", 0, 0x5A, {0x03, 0x00, 0x00, 0x00, 0x3B, 0x5A, 0x38, 0x5A, 0x39, 0x5A}},
        {"integer key alone", 0x01020304, 0, {0x07, 0x03, 0x02, 0x01, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}},
        {"both keys", -1, 0xFF, {0xFC, 0xFF, 0xFF, 0xFF, 0x9E, 0xFF, 0x9D, 0xFF, 0x9C, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The block closes and destroys the writer before the bytes are examined. All cases
            // reuse one name, so the exact comparison also shows that a new writer discards the
            // previous contents.
            ByteFileWriter writer(ZFile(u"keyed.bin"));
            writer.setIntKey(c.intKey);
            writer.setStringKey(c.stringKey);
            writer.writeString(ZString(u"abc"));
            writer.close();
        }
        EXPECT_EQ(contents("keyed.bin"), c.stored);

        ByteFileReader reader(u"keyed.bin");
        reader.setIntKey(c.intKey);
        reader.setStringKey(c.stringKey);
        EXPECT_EQ(std::u16string(reader.readString()), u"abc");
        EXPECT_EQ(reader.readString(), nullptr);
    }
}

// Only the low byte of the integer key counts here: 0x12345600 changes nothing, while 0x7000000F
// turns 0xA5 into 0xA5 ^ 0x0F = 0xAA. The string key plays no part in reading the rest.
TEST_F(ByteFileTest, TheRestIsKeyedByTheLowByteOfTheIntegerKey) {
    struct Case {
        const char* name;
        std::int32_t intKey;
        Bytes expected;
    };
    const Case cases[] = {
        {"no key", 0, {0x00, 0x0F, 0xA5}},
        {"low byte 0", 0x12345600, {0x00, 0x0F, 0xA5}},
        {"low byte 0xFF", 0x000000FF, {0xFF, 0xF0, 0x5A}},
        {"low byte 0x0F", 0x7000000F, {0x0F, 0x00, 0xAA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteFileReader reader(write("rest.bin", {0x00, 0x0F, 0xA5}).c_str());
        reader.setIntKey(c.intKey);
        ByteArray rest;
        // The array starts with a foreign byte, so the comparison fails if readAll appends to old
        // contents instead of replacing them.
        rest.assign(1, Bytes{0x99}.data());
        reader.readAll(rest);
        EXPECT_EQ(Bytes(rest.data(), rest.data() + rest.length()), c.expected);
        EXPECT_TRUE(reader.isEOF());
    }
}

// After a failure the reader has given up only the values it read completely.
TEST_F(ByteFileTest, ReadsPastTheEndOrShortOfAValueFail) {
    // The two messages mark two situations: the end-of-file text when nothing at all is left where
    // a value should start, the general one when some bytes are left but too few. A count that was
    // read in full stays consumed even if its text then fails, so a negative count before
    // lineOf(2) leaves 8 bytes. A count as the file's last value is an end-of-file error, even a
    // count of 0.
    struct Case {
        const char* name;
        Bytes file;
        std::function<void(ByteFileReader&)> read;
        std::u16string message;
        std::int32_t remainingAfter;
    };
    const auto readInt = [](ByteFileReader& r) { r.readInt(); };
    const auto readByte = [](ByteFileReader& r) { r.readByte(); };
    const auto readString = [](ByteFileReader& r) { r.readString(); };
    const auto readAll = [](ByteFileReader& r) {
        ByteArray rest;
        r.readAll(rest);
    };
    // The extreme counts guard the size arithmetic. Doubling 0x7FFFFFFF to get bytes does not fit
    // in 32 signed bits, so a wrapped product could pass for a small or negative size. The cut
    // long line needs 1500 * 2 = 3000 bytes and has 2000, none of which may be consumed.
    const Case cases[] = {
        {"integer from 3 bytes", {1, 2, 3}, readInt, ioText, 3},
        {"integer from 0 bytes", {}, readInt, eofText, 0},
        {"byte from 0 bytes", {}, readByte, eofText, 0},
        {"rest from 0 bytes", {}, readAll, eofText, 0},
        {"count as the last value", countBytes(3), readString, eofText, 0},
        {"count 0 as the last value", countBytes(0), readString, eofText, 0},
        {"line count from 2 bytes", {3, 0}, readString, ioText, 2},
        {"fewer text bytes than announced", concat({countBytes(3), {0x61, 0x00, 0x62, 0x00}}), readString,
         ioText, 4},
        {"negative count", concat({countBytes(0xFFFFFFFF), lineOf(2)}), readString, ioText, 8},
        {"most negative count", concat({countBytes(0x80000000), lineOf(2)}), readString, ioText, 8},
        {"largest count", concat({countBytes(0x7FFFFFFF), lineOf(2)}), readString, ioText, 8},
        {"long line cut short", concat({countBytes(1500), Bytes(2000, 0x78)}), readString, ioText, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteFileReader reader(write("short.bin", c.file).c_str());
        EXPECT_EQ(messageOf([&] { c.read(reader); }), c.message + u"：" + shown("short.bin"));
        EXPECT_EQ(reader.getRemaining(), c.remainingAfter);
    }
}

// A line read at the very end gives null, whereas an integer or byte read from an empty file
// throws.
TEST_F(ByteFileTest, AnEmptyFileReadsAsNoLines) {
    ByteFileReader reader(write("empty.bin", {}).c_str());
    EXPECT_TRUE(reader.isEOF());
    EXPECT_EQ(reader.readString(), nullptr);
}

// Null does not always mean the end: a line with 1024 or more characters of text also reads as
// null, but the reader moves past it and the next line is intact. Only isEOF tells the two apart.
TEST_F(ByteFileTest, LinesOf1024CharactersOrMoreAreConsumedAndReadAsNull) {
    Bytes nulInLongLine = lineOf(1100);
    // Skips the 4 count bytes and ten 2-byte characters and clears the low byte of the eleventh;
    // its high byte is 0 already, so it becomes a NUL. The line announces 1100 characters but its
    // text is 10 long, and that shorter length decides whether it is returned.
    nulInLongLine[4 + 2 * 10] = 0;
    const ZString path = write(
        "long.bin", concat({lineOf(1023), lineOf(1024), lineOf(70000), nulInLongLine, lineOf(0), abcLine}));
    ByteFileReader reader(path.c_str());
    EXPECT_EQ(std::u16string(reader.readString()), std::u16string(1023, u'x'));
    EXPECT_EQ(reader.readString(), nullptr);
    EXPECT_EQ(reader.readString(), nullptr);
    EXPECT_EQ(std::u16string(reader.readString()), std::u16string(10, u'x')) << "a NUL ends the text";
    EXPECT_EQ(std::u16string(reader.readString()), u"");
    EXPECT_EQ(std::u16string(reader.readString()), u"abc");
    EXPECT_TRUE(reader.isEOF());
}

// Mixes every kind of value in one keyed file. The reader must ask for them in the order in which
// they were written, because nothing in the file marks a value's type.
TEST_F(ByteFileTest, WrittenValuesReadBackInOrder) {
    const ZString japanese(u"日本語のテキスト");
    ByteArray block;
    block.assign(4, Bytes{0x00, 0x01, 0xFE, 0xFF}.data());
    {
        ByteFileWriter writer(ZFile(u"round.bin"));
        writer.setIntKey(0x7A6F6C74);
        writer.setStringKey(0x74);
        writer.writeInt(-2);
        writer.writeByte(0xAB);
        writer.write(japanese);
        writer.writeString(ZString());
        writer.newLine();
        writer.write(u"second");
        writer.writeAll(block);
        writer.close();
    }
    // Integer, single byte, count and Japanese text, count and "second", then the block: 4 + 1 + 4
    // + 16 + 4 + 12 + 4 = 45. The empty writeString and newLine have no term, so the size check
    // proves that they add nothing.
    const int expectedSize = 4 + 1 + 4 + 2 * japanese.length() + 4 + 2 * 6 + 4;
    ASSERT_EQ(static_cast<int>(contents("round.bin").size()), expectedSize);
    EXPECT_EQ(contents("round.bin")[4], 0xAB) << "a single byte is never keyed";

    ByteFileReader reader(u"round.bin");
    reader.setIntKey(0x7A6F6C74);
    reader.setStringKey(0x74);
    EXPECT_EQ(reader.readInt(), -2);
    EXPECT_EQ(reader.readByte(), 0xAB);
    EXPECT_EQ(std::u16string(reader.readLine()), japanese);
    EXPECT_EQ(std::u16string(reader.readLine()), u"second");
    ByteArray rest;
    reader.readAll(rest);
    EXPECT_EQ(Bytes(rest.data(), rest.data() + rest.length()), (Bytes{0x00, 0x01, 0xFE, 0xFF}));
    EXPECT_TRUE(reader.isEOF());
}

// A count of 0 would have been stored as 05 00 00 00 under this key. The file stays empty instead,
// so an empty line written this way cannot be read back.
TEST_F(ByteFileTest, AnEmptyTextWritesNothing) {
    {
        ByteFileWriter writer(ZFile(u"nothing.bin"));
        writer.setIntKey(5);
        writer.writeString(ZString());
        writer.write(u"");
        writer.close();
    }
    EXPECT_TRUE(contents("nothing.bin").empty());
}

// A failed open always surfaces as FileNotFoundException, even when the path exists but is a
// folder. Its message is built from the path and the reason together.
TEST_F(ByteFileTest, AFileThatCannotBeOpenedIsNotFoundAndTheReasonIsGiven) {
    const std::u16string notFound = u"：ファイルがありません。";
    EXPECT_EQ(messageOf([&] { ByteFileReader reader(ZFile(u"missing.bin")); }),
              FileNotFoundException((shown("missing.bin") + notFound).c_str()).getMessage());
    EXPECT_EQ(messageOf([&] { ByteFileWriter writer(ZFile(u"no/such/folder.bin")); }),
              FileNotFoundException((shown("no/such/folder.bin") + notFound).c_str()).getMessage());

    std::filesystem::create_directory(shown("folder.bin"));
    const std::u16string folder = shown("folder.bin") + u"：ファイルではなくフォルダです。";
    EXPECT_EQ(messageOf([&] { ByteFileReader reader(u"folder.bin"); }),
              FileNotFoundException(folder.c_str()).getMessage());
    EXPECT_EQ(messageOf([&] { ByteFileWriter writer(ZFile(u"folder.bin")); }),
              FileNotFoundException(folder.c_str()).getMessage());

    const std::u16string longName(1100, u'n');
    EXPECT_THROW(ByteFileReader reader(longName.c_str()), FileNotFoundException);
    // The braces matter: with parentheses, ZFile(longName) would be parsed as a parameter called
    // longName, and the line would declare a function instead of opening a file.
    EXPECT_THROW(ByteFileWriter writer{ZFile(longName)}, FileNotFoundException);
}

// Closing twice is allowed. Reading afterwards throws even though unread bytes were left, and the
// message has the path but no system reason, since no file operation was attempted.
TEST_F(ByteFileTest, AClosedReaderReadsNothing) {
    ByteFileReader reader(write("closed.bin", abcLine).c_str());
    reader.close();
    reader.close();
    EXPECT_EQ(messageOf([&] { reader.readString(); }), ioText + u"：" + shown("closed.bin"));
}

// Each action opens its own file, so one armed operation can hit the open, the transfer, the flush
// or the close. An open failure is worded by FileNotFoundException around path and reason; later
// failures use the general text, then path, then reason.
TEST_F(ByteFileTest, FailedFileOperationsAreReported) {
    struct Case {
        const char* name;
        Operation failing;
        std::function<void()> action;
        std::u16string message;
    };
    const auto writeInt = [] {
        ByteFileWriter writer(ZFile(u"out.bin"));
        writer.writeInt(1);
    };
    const auto writeLine = [] {
        ByteFileWriter writer(ZFile(u"out.bin"));
        writer.write(u"abc");
    };
    const auto closeWriter = [] {
        ByteFileWriter writer(ZFile(u"out.bin"));
        writer.writeInt(1);
        writer.close();
    };
    const auto readInt = [this] {
        ByteFileReader reader(write("in.bin", abcLine).c_str());
        reader.readInt();
    };
    const auto readAll = [this] {
        ByteFileReader reader(write("in.bin", abcLine).c_str());
        ByteArray rest;
        reader.readAll(rest);
    };
    const std::u16string outNotFound =
        FileNotFoundException((shown("out.bin") + otherReason).c_str()).getMessage();
    const std::u16string inNotFound =
        FileNotFoundException((shown("in.bin") + otherReason).c_str()).getMessage();
    const std::u16string outFailed = ioText + u"：" + shown("out.bin") + otherReason;
    const std::u16string inFailed = ioText + u"：" + shown("in.bin") + otherReason;
    const Case cases[] = {
        {"open for writing", Operation::openWrite, writeInt, outNotFound},
        {"write of an integer", Operation::write, writeInt, outFailed},
        {"write of a line", Operation::write, writeLine, outFailed},
        {"flush on close", Operation::flush, closeWriter, outFailed},
        {"close", Operation::close, closeWriter, outFailed},
        {"open for reading", Operation::openRead, readInt, inNotFound},
        {"read of an integer", Operation::read, readInt, inFailed},
        {"read of the rest", Operation::read, readAll, inFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingFileSystem files;
        // Declared after the file system it is given, so it is destroyed first and never outlives
        // it.
        const platform::ScopedBackend<platform::files::FileSystem> installed(files);
        files.fail(c.failing);
        EXPECT_EQ(messageOf(c.action), c.message);
    }
}

// A failed close still counts as closing. The failure is lifted before the second call, so that
// call returns quietly because it has nothing to do, not because the system accepted it.
TEST_F(ByteFileTest, AWriterClosedAfterAFailureStaysClosed) {
    FailingFileSystem files;
    const platform::ScopedBackend<platform::files::FileSystem> installed(files);
    ByteFileWriter writer(ZFile(u"out.bin"));
    files.fail(Operation::close);
    EXPECT_THROW(writer.close(), IOException);
    files.clear();
    writer.close();
    EXPECT_EQ(files.calls(Operation::close), 0) << "the file is not closed twice";
}
