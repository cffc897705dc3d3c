/*
 * Builds the message of each exception type, which the base class copies into its own string.
 * Default constructors supply a fixed text that starts with the type's name, except in the base
 * class. Constructors taking a text pass it on unchanged, so the caller must include the type's
 * name if it should be shown.
 */
#include "foundation/exceptions.h"

#include "foundation/zstring.h"

namespace zolt::excp {
namespace {

std::u16string textOf(const char16_t* text) {
    // A null pointer counts as empty text, since building a string from null is undefined.
    return text ? std::u16string(text) : std::u16string();
}

} // namespace

Exception::Exception() : message_(u"例外が発生しました。") {}

Exception::Exception(const char16_t* text) : message_(textOf(text)) {}

Exception::Exception(const char16_t* first, const char16_t* second)
    : message_(textOf(first) + textOf(second)) {}

EmptyException::EmptyException() : Exception(u"EmptyException::空のデータ構造にアクセスされました。") {}

ArrayIndexOutOfBoundsException::ArrayIndexOutOfBoundsException(int index)
    : Exception(u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：",
                decimal(index).c_str()) {}

FileNotFoundException::FileNotFoundException(const char16_t* path)
    : Exception(u"FileNotFoundException::ファイルが見つかりませんでした。\n：", path) {}

IOException::IOException() : Exception(u"IOException::ファイル入出力の際に何か失敗しました。") {}

IOException::IOException(const char16_t* text) : Exception(text) {}

EOFException::EOFException() : Exception(u"EOFException::ファイルの終端に来ています。") {}

EOFException::EOFException(const char16_t* text) : Exception(text) {}

NullPointerException::NullPointerException() : Exception(u"NullPointerException::参照先がありません。") {}

NullPointerException::NullPointerException(const char16_t* text) : Exception(text) {}

CanNotConnectException::CanNotConnectException()
    : Exception(u"CanNotConnectException::接続に失敗しました。") {}

CanNotConnectException::CanNotConnectException(const char16_t* text) : Exception(text) {}

ValueFormatException::ValueFormatException()
    : Exception(u"ValueFormatException::値変換中に例外が発生しました。") {}

ValueFormatException::ValueFormatException(const char16_t* text) : Exception(text) {}

ValueFormatException::ValueFormatException(const char16_t* reason, const char16_t* value)
    : Exception(reason, value) {}

NumberFormatException::NumberFormatException()
    : ValueFormatException(u"NumberFormatException::値変換中に例外が発生しました。") {}

NumberFormatException::NumberFormatException(const char16_t* reason, const char16_t* value)
    : ValueFormatException(reason, value) {}

NoSuchElementException::NoSuchElementException()
    : Exception(u"NoSuchElementException::値が取得できません。") {}

IllegalArgumentException::IllegalArgumentException()
    : Exception(u"IllegalArgumentException::不当な引数が指定されました。") {}

IllegalArgumentException::IllegalArgumentException(const char16_t* text) : Exception(text) {}

} // namespace zolt::excp

namespace zolt::dxt::material {

// Lives in another namespace but shares the base class, so a handler for zolt::excp::Exception
// catches it too.
SpriteNotBeginException::SpriteNotBeginException()
    : Exception(u"SpriteNotBeginException::Spriteが作成、またはBegin()呼び出しがされていません。") {}

} // namespace zolt::dxt::material
