// Queue: the framework's first-in first-out queue of values, optionally keeping only the newest ones.
#pragma once

#include "foundation/exceptions.h"

#include <deque>

namespace zolt::util {

template <class T> class Queue {
public:
    // A positive limit is the largest number of values kept; 0 or less means no limit.
    explicit Queue(int limit = -1) : limit_(limit) {}

    void push(const T& value) {
        values_.push_back(value);
        if (limit_ > 0 && size() > limit_) {
            values_.pop_front();
        }
    }

    T pop() {
        if (values_.empty()) {
            throw excp::EmptyException();
        }
        T value = values_.front();
        values_.pop_front();
        return value;
    }

    void clear() { values_.clear(); }
    int size() const { return static_cast<int>(values_.size()); }
    bool empty() const { return values_.empty(); }

private:
    std::deque<T> values_;
    int limit_;
};

} // namespace zolt::util
