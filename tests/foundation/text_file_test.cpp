/*
 * Checks the text reader and writer, which convert between UTF-16 in memory and code page 932 in
 * the file. The reader never reports trouble by throwing in these tests: a file that is missing,
 * closed or failing simply reaches its end, and readLine then gives null. The writer does the
 * opposite and throws for each failure. The helper readLines runs the loop that callers use,
 * asking isEOF before each readLine, and this order shapes the expected results, such as the empty
 * line after a final line end.
 */
#include "foundation/exceptions.h"
#include "foundation/text_file_reader.h"
#include "foundation/text_file_writer.h"

#include "platform/files/test/failing_file_system.h"
#include "platform/files/test/open_fifo.h"
#include "platform/files/test/temporary_directory.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace zolt::io {
namespace {

using platform::files::test::Operation;

// Checked at compile time: code that copies a reader or writer, for example by passing a named one
// by value, does not build.
static_assert(!std::is_copy_constructible_v<TextFileReader> && !std::is_copy_assignable_v<TextFileReader>);
static_assert(!std::is_copy_constructible_v<TextFileWriter> && !std::is_copy_assignable_v<TextFileWriter>);

// The callers' loop: every line until the reader reports the end.
std::vector<std::u16string> readLines(FileReader& reader) {
    std::vector<std::u16string> lines;
    // The end is asked for before each read, so a reader that starts at its end gives an empty
    // list, not a list with one empty line.
    while (!reader.isEOF()) {
        const char16_t* line = reader.readLine();
        EXPECT_NE(line, nullptr);
        // A null line has already been recorded as a failure above; the empty text stands in for
        // it because a string cannot be built from null.
        lines.emplace_back(line ? line : u"");
    }
    EXPECT_EQ(reader.readLine(), nullptr) << "nothing is read after the end";
    return lines;
}

using Lines = std::vector<std::u16string>;

class TextFileTest : public ::testing::Test {
protected:
    // Opens a new reader for each call and destroys it on return, so a file can be rewritten and
    // read again under the same name.
    Lines readFile(const char16_t* name) {
        TextFileReader reader(name);
        return readLines(reader);
    }

    platform::files::test::TemporaryDirectory directory;
};

struct LineCase {
    const char* label;
    std::string bytes;
    Lines lines;
};

// The end is noticed only by the read that runs into it. After "two\r\n" the reader does not yet
// know that nothing follows, so one more read gives an empty line; an empty file gives one for the
// same reason. A carriage return is dropped only directly before a line feed.
TEST_F(TextFileTest, ReadsLinesAsTheCallersLoopSeesThem) {
    const LineCase cases[] = {
        {"CRLF between two lines", "one\r\ntwo", {u"one", u"two"}},
        {"a final line end gives one more empty line", "one\r\ntwo\r\n", {u"one", u"two", u""}},
        {"an empty file gives one empty line", "", {u""}},
        {"a bare line feed ends a line too", "a\nb", {u"a", u"b"}},
        {"a carriage return not before a line feed stays", "a\rb\r\n", {u"a\rb", u""}},
        {"empty lines in between", "a\r\n\r\nb", {u"a", u"", u"b"}},
    };
    for (const auto& c : cases) {
        directory.writeFile("lines.txt", c.bytes);
        EXPECT_EQ(readFile(u"lines.txt"), c.lines) << c.label;
    }
}

TEST_F(TextFileTest, IsEOFBecomesTrueOnlyWithTheReadThatHitsTheEnd) {
    directory.writeFile("two.txt", "one\r\ntwo");
    TextFileReader reader(u"two.txt");
    EXPECT_FALSE(reader.isEOF());
    EXPECT_EQ(std::u16string(reader.readLine()), u"one");
    EXPECT_FALSE(reader.isEOF());
    EXPECT_EQ(std::u16string(reader.readLine()), u"two");
    EXPECT_TRUE(reader.isEOF());
}

// ソ and 表 end in the byte 5C, which alone would be a backslash, so the bytes must be decoded in
// pairs.
TEST_F(TextFileTest, JapaneseLinesAreReadFromCodePage932) {
    directory.writeFile("ja.txt", "\x83\x5C\x95\x5C\x81\x60\x87\x40\r\n\x83\x65\x83\x58\x83\x67");
    EXPECT_EQ(readFile(u"ja.txt"), (Lines{u"ソ表～①", u"テスト"}));
}

// An invalid byte costs one replacement character and does not swallow its neighbour, so "z"
// survives. The lone 81 at the end is the first half of a pair that never comes, and it too
// becomes one replacement character.
TEST_F(TextFileTest, InvalidBytesReadAsReplacementCharacters) {
    directory.writeFile("bad.txt", "a\x80z\r\n\xFD\xFE\r\n\x81");
    EXPECT_EQ(readFile(u"bad.txt"), (Lines{u"a\uFFFDz", u"\uFFFD\uFFFD", u"\uFFFD"}));
}

// Too long a line is shortened here, whereas the byte file reader gives null for it. The rest must
// be skipped up to the line end, or it would appear as an extra line before "next".
TEST_F(TextFileTest, ALineLongerThan1023CharactersIsCutAndItsRestSkipped) {
    const struct {
        const char* label;
        std::string line;
        std::u16string kept;
    } cases[] = {
        {"1023 characters fit", std::string(1023, 'x'), std::u16string(1023, u'x')},
        {"1024 characters lose the last", std::string(1024, 'y'), std::u16string(1023, u'y')},
        {"a very long line", std::string(10000, 'z'), std::u16string(1023, u'z')},
        {"double-byte characters count as one",
         [] {
             std::string line;
             // 1500 characters make 3000 bytes, so the limit of 1023 is shown to count characters
             // after decoding.
             for (int i = 0; i < 1500; ++i) {
                 line += "\x95\x5C";
             }
             return line;
         }(),
         std::u16string(1023, u'表')},
    };
    for (const auto& c : cases) {
        directory.writeFile("long.txt", c.line + "\r\nnext");
        EXPECT_EQ(readFile(u"long.txt"), (Lines{c.kept, u"next"})) << c.label;
    }
}

// Names may use backslashes, slashes or both, and need not match the case on disk.
TEST_F(TextFileTest, TheReaderTakesAPathWithEitherSeparator) {
    std::filesystem::create_directories(directory.path() / "data" / "maps");
    directory.writeFile("data/maps/map1.txt", "ID");
    EXPECT_EQ(readFile(u"data\\maps/map1.txt"), (Lines{u"ID"}));
    EXPECT_EQ(readFile(u"DATA/Maps/../maps/MAP1.TXT"), (Lines{u"ID"})) << "case ignored, .. by its text";
}

TEST_F(TextFileTest, AFileThatCannotBeOpenedEndsTheLoopAtOnce) {
    TextFileReader reader(u"missing.txt");
    EXPECT_TRUE(reader.isEOF());
    EXPECT_EQ(reader.readLine(), nullptr);
}

// Neither gives even the single empty line that an empty file does, because neither is opened as a
// text file at all.
TEST_F(TextFileTest, AFolderOrAFifoOpenedAsATextFileHasNoLines) {
    std::filesystem::create_directory(directory.path() / "folder");
    const platform::files::test::OpenFifo fifo(directory.path() / "fifo");
    ASSERT_TRUE(fifo.ready());
    EXPECT_EQ(readFile(u"folder"), Lines{});
    EXPECT_EQ(readFile(u"fifo"), Lines{});
}

// The two lines were still unread; closing discards them and puts the reader at its end. A second
// close does no harm.
TEST_F(TextFileTest, AClosedReaderIsAtItsEnd) {
    directory.writeFile("open.txt", "a\r\nb");
    TextFileReader reader(ZFile(u"open.txt"));
    reader.close();
    EXPECT_TRUE(reader.isEOF());
    EXPECT_EQ(reader.readLine(), nullptr);
    reader.close();
}

TEST_F(TextFileTest, AFailingReadEndsTheFileAfterTheLinesReadSoFar) {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "line\r\n";
    }
    directory.writeFile("many.txt", text);
    platform::files::test::FailingFileSystem files;
    const platform::ScopedBackend<platform::files::FileSystem> backend(files);
    // The first read succeeds and the second fails. The text is 2000 * 6 = 12000 bytes, meant to
    // need more than one read, so some lines arrive and others do not. The bounds leave open how
    // much one read fetches.
    files.fail(Operation::read, 1);

    const Lines lines = readFile(u"many.txt");
    ASSERT_GT(lines.size(), 1u);
    EXPECT_LT(lines.size(), 2000u);
    EXPECT_EQ(lines.front(), u"line");
}

// A write adds no line end, so the two pieces "[KEY] = " and "1" form one line until newLine adds
// the carriage return and line feed.
TEST_F(TextFileTest, WrittenLinesAreCodePage932WithCarriageReturnAndLineFeed) {
    {
        TextFileWriter writer(ZFile(u"out.txt"));
        writer.write(u"ソ表〜①");
        writer.newLine();
        writer.write(ZString(u"[KEY] = "));
        writer.write(ZString(u"1"));
        writer.newLine();
        writer.close();
    }
    EXPECT_EQ(directory.readFile("out.txt"), "\x83\x5C\x95\x5C\x81\x60\x87\x40\r\n[KEY] = 1\r\n");
    EXPECT_EQ(readFile(u"out.txt"), (Lines{u"ソ表～①", u"[KEY] = 1", u""}))
        << "the wave dash comes back as the full-width tilde, as code page 932 maps it";
}

TEST_F(TextFileTest, JapaneseTextIsCodePage932WhateverTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        {
            TextFileWriter writer(ZFile(u"ja.txt"));
            writer.write(u"ソ表～①");
            writer.close();
        }
        EXPECT_EQ(directory.readFile("ja.txt"), "\x83\x5C\x95\x5C\x81\x60\x87\x40") << locale;
        EXPECT_EQ(readFile(u"ja.txt"), (Lines{u"ソ表～①"})) << locale;
    }
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, before.c_str());
}

// The old text is longer than the new one, so any part left over would show behind "new".
TEST_F(TextFileTest, AWriterTruncatesTheFile) {
    directory.writeFile("old.txt", "old contents that are longer");
    TextFileWriter writer(ZFile(u"old.txt"));
    writer.write(u"new");
    writer.close();
    EXPECT_EQ(directory.readFile("old.txt"), "new");
}

TEST_F(TextFileTest, AWriterThatCannotOpenItsFileSaysWhich) {
    // Naming a file in a missing folder is no error yet; only opening it for writing throws.
    const ZFile file(u"no/such/folder/out.txt");
    try {
        TextFileWriter writer(file);
        FAIL() << "no exception";
    } catch (const excp::FileNotFoundException& e) {
        const auto shown = (directory.path() / "no/such/folder/out.txt").u16string();
        EXPECT_EQ(std::u16string(e.getMessage()),
                  excp::FileNotFoundException((shown + u"：ファイルがありません。").c_str()).getMessage());
    }
}

// Each failure must surface from the call that caused it and not wait for close. That newLine
// fails on a flush shows that it flushes as well as writes.
TEST_F(TextFileTest, WriterFailuresAreReported) {
    platform::files::test::FailingFileSystem files;
    const platform::ScopedBackend<platform::files::FileSystem> backend(files);
    const struct {
        Operation operation;
        void (*use)(TextFileWriter&);
    } cases[] = {
        {Operation::write, [](TextFileWriter& w) { w.write(u"text"); }},
        {Operation::write, [](TextFileWriter& w) { w.write(ZString(u"text")); }},
        {Operation::write, [](TextFileWriter& w) { w.newLine(); }},
        {Operation::flush, [](TextFileWriter& w) { w.newLine(); }},
        {Operation::close, [](TextFileWriter& w) { w.close(); }},
    };
    for (const auto& c : cases) {
        files.clear();
        // Opened while no failure is armed, so only the call under test can throw. The writer is
        // destroyed with the failure still armed, and its destructor must not let an exception
        // out, or the program would end.
        TextFileWriter writer(ZFile(u"out.txt"));
        files.fail(c.operation);
        EXPECT_THROW(c.use(writer), excp::IOException) << static_cast<int>(c.operation);
    }
}

// A late write throws because its text would otherwise be lost unnoticed, while closing again is
// accepted.
TEST_F(TextFileTest, WritingToAClosedWriterIsReported) {
    TextFileWriter writer(ZFile(u"out.txt"));
    writer.close();
    EXPECT_THROW(writer.write(u"late"), excp::IOException);
    EXPECT_NO_THROW(writer.close());
}

} // namespace
} // namespace zolt::io
