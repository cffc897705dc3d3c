// PointerList: the framework's ordered list of object pointers, which can delete the objects it holds.
#pragma once

#include "foundation/exceptions.h"

#include <cstddef>
#include <vector>

namespace zolt::util {

// Elements are owned in the sense that deleteAll deletes them; remove and removeFirst hand an element
// back to the caller. Null pointers may be stored. Moving hands the elements over; copying is refused,
// since two lists would then delete the same objects.
template <class T> class PointerList {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    PointerList() = default;
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;
    PointerList(PointerList&&) noexcept = default;
    PointerList& operator=(PointerList&&) noexcept = default;

    void add(T* element) { elements_.push_back(element); }
    int size() const { return static_cast<int>(elements_.size()); }
    bool empty() const { return elements_.empty(); }
    T*& operator[](int index) { return elements_[static_cast<std::size_t>(index)]; }
    T* operator[](int index) const { return elements_[static_cast<std::size_t>(index)]; }
    iterator begin() { return elements_.begin(); }
    iterator end() { return elements_.end(); }
    const_iterator begin() const { return elements_.begin(); }
    const_iterator end() const { return elements_.end(); }

    // Removes and returns the element at index; the others keep their order.
    T* remove(int index) {
        if (index < 0 || index >= size()) {
            throw excp::ArrayIndexOutOfBoundsException(index);
        }
        T* element = elements_[static_cast<std::size_t>(index)];
        elements_.erase(elements_.begin() + index);
        return element;
    }

    T* removeFirst() {
        if (elements_.empty()) {
            throw excp::ArrayIndexOutOfBoundsException(0);
        }
        return remove(0);
    }

    // Deletes the elements present at the start (an element a destructor adds meanwhile stays) and
    // returns how many entries there were, null ones included.
    int deleteAll() {
        const int count = size();
        for (int i = 0; i < count; ++i) {
            delete removeFirst();
        }
        return count;
    }

private:
    std::vector<T*> elements_;
};

} // namespace zolt::util
