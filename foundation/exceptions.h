// The zolt::excp exception family: every failure the framework reports carries one owned wide message.
#pragma once

#include <string>

namespace zolt::excp {

// Not derived from std::exception: catchers take it by reference and show getMessage().
class Exception {
public:
    Exception();
    explicit Exception(const char16_t* text);
    // The failing operation's name (or a reason) followed directly by the second text.
    Exception(const char16_t* first, const char16_t* second);
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    virtual ~Exception() = default;

    const char16_t* getMessage() const { return message_.c_str(); }

private:
    std::u16string message_;
};

class EmptyException : public Exception {
public:
    EmptyException();
};

class ArrayIndexOutOfBoundsException : public Exception {
public:
    explicit ArrayIndexOutOfBoundsException(int index);
};

class FileNotFoundException : public Exception {
public:
    explicit FileNotFoundException(const char16_t* path);
};

class IOException : public Exception {
public:
    IOException();
    explicit IOException(const char16_t* text);
};

class EOFException : public Exception {
public:
    EOFException();
    explicit EOFException(const char16_t* text);
};

class NullPointerException : public Exception {
public:
    NullPointerException();
    explicit NullPointerException(const char16_t* text);
};

class CanNotConnectException : public Exception {
public:
    CanNotConnectException();
    explicit CanNotConnectException(const char16_t* text);
};

class ValueFormatException : public Exception {
public:
    ValueFormatException();
    explicit ValueFormatException(const char16_t* text);
    ValueFormatException(const char16_t* reason, const char16_t* value);
};

class NumberFormatException : public ValueFormatException {
public:
    NumberFormatException();
    NumberFormatException(const char16_t* reason, const char16_t* value);
};

class NoSuchElementException : public Exception {
public:
    NoSuchElementException();
};

class IllegalArgumentException : public Exception {
public:
    IllegalArgumentException();
    explicit IllegalArgumentException(const char16_t* text);
};

} // namespace zolt::excp

namespace zolt::dxt::material {

class SpriteNotBeginException : public zolt::excp::Exception {
public:
    SpriteNotBeginException();
};

} // namespace zolt::dxt::material
