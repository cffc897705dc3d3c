/*
 * Pins the exact message texts of the exception classes, then how messages are copied and how the
 * types are caught. A default constructor yields a fixed text, an index or a path is appended to
 * such a text, and a constructor with one or two texts uses just those, without the class name.
 * Other code and tests compare these strings, so a changed character counts as a changed result.
 */
#include "foundation/exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zolt::excp;

namespace {

// Taking the base class by reference lets one helper accept temporaries of every exception type
// here without slicing them. The text is returned as a copy, so it remains valid after the
// temporary is gone.
std::u16string messageOf(const Exception& e) {
    return e.getMessage();
}

TEST(Exceptions, FixedTextsAreTheClassNameAndTheReason) {
    // The base class alone has no name in front of its text.
    EXPECT_EQ(messageOf(Exception()), u"例外が発生しました。");
    EXPECT_EQ(messageOf(EmptyException()), u"EmptyException::空のデータ構造にアクセスされました。");
    EXPECT_EQ(messageOf(IOException()), u"IOException::ファイル入出力の際に何か失敗しました。");
    EXPECT_EQ(messageOf(EOFException()), u"EOFException::ファイルの終端に来ています。");
    EXPECT_EQ(messageOf(NullPointerException()), u"NullPointerException::参照先がありません。");
    EXPECT_EQ(messageOf(CanNotConnectException()), u"CanNotConnectException::接続に失敗しました。");
    // This text and the next differ only in the class name, so the derived class needs its own
    // text and cannot inherit this one.
    EXPECT_EQ(messageOf(ValueFormatException()), u"ValueFormatException::値変換中に例外が発生しました。");
    EXPECT_EQ(messageOf(NumberFormatException()), u"NumberFormatException::値変換中に例外が発生しました。");
    EXPECT_EQ(messageOf(NoSuchElementException()), u"NoSuchElementException::値が取得できません。");
    EXPECT_EQ(messageOf(IllegalArgumentException()),
              u"IllegalArgumentException::不当な引数が指定されました。");
    EXPECT_EQ(messageOf(zolt::dxt::material::SpriteNotBeginException()),
              u"SpriteNotBeginException::Spriteが作成、またはBegin()呼び出しがされていません。");
}

TEST(Exceptions, IndexIsAppendedAfterTheFullWidthColon) {
    const std::u16string prefix =
        u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：";
    // The index is written in decimal with its sign, directly behind the colon.
    EXPECT_EQ(messageOf(ArrayIndexOutOfBoundsException(-1)), prefix + u"-1");
    EXPECT_EQ(messageOf(ArrayIndexOutOfBoundsException(12)), prefix + u"12");
}

TEST(Exceptions, MissingFilePathStandsOnASecondLine) {
    // The line break comes before the colon, so the second line begins with the colon and then the
    // path.
    EXPECT_EQ(messageOf(FileNotFoundException(u"data/herb_stage.dat")),
              u"FileNotFoundException::ファイルが見つかりませんでした。\n：data/herb_stage.dat");
}

TEST(Exceptions, TwoTextsAreJoinedWithoutSeparator) {
    // Any separator has to be part of one of the two texts, as the colon is in the second example.
    EXPECT_EQ(messageOf(Exception(u"Map::getUpValue()", u"予期しないブロックIDが取得されました。")),
              u"Map::getUpValue()予期しないブロックIDが取得されました。");
    EXPECT_EQ(messageOf(NumberFormatException(u"文字列がbool値のフォーマットでありません。：", u"True")),
              u"文字列がbool値のフォーマットでありません。：True");
}

TEST(Exceptions, EmptyTextsGiveEmptyOrOnePartMessages) {
    // An explicitly empty text stays empty and does not fall back to the default one.
    EXPECT_EQ(messageOf(IOException(u"")), u"");
    EXPECT_EQ(messageOf(Exception(u"", u"reason")), u"reason");
    EXPECT_EQ(messageOf(Exception(u"name", u"")), u"name");
}

TEST(Exceptions, PassedOnMessageOutlivesTheOriginal) {
    try {
        try {
            throw FileNotFoundException(u"image/logo.zsf");
        } catch (const Exception& inner) {
            // Throwing from the handler ends the life of the inner exception before the outer
            // handler runs, so the new one needs its own copy of the text.
            throw Exception(inner.getMessage());
        }
    } catch (const FileNotFoundException&) {
        // This handler stands before the one for the base class, otherwise it could never be
        // chosen.
        FAIL() << "a message passed on is a plain Exception";
    } catch (const Exception& outer) {
        EXPECT_EQ(messageOf(outer),
                  u"FileNotFoundException::ファイルが見つかりませんでした。\n：image/logo.zsf");
    }
}

TEST(Exceptions, CopyKeepsItsOwnMessage) {
    auto original = std::make_unique<IOException>(u"読み込みに失敗しました。");
    const IOException copy(*original);
    // The original lives on the heap so that it can be destroyed while the copy is still in use. A
    // copy that shared a bare pointer to the text would dangle here.
    original.reset();
    EXPECT_EQ(messageOf(copy), u"読み込みに失敗しました。");
}

TEST(Exceptions, NumberFormatIsCaughtAsValueFormat) {
    try {
        // If the class were not derived from ValueFormatException, the exception would leave the
        // test and fail it.
        throw NumberFormatException(u"reason", u"value");
    } catch (const ValueFormatException& e) {
        EXPECT_EQ(messageOf(e), u"reasonvalue");
    }
}

} // namespace
