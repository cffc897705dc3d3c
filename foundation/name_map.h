// NameMap: the caches' map from a file or resource name to an object it holds by pointer.
#pragma once

#include <map>
#include <string>

namespace zolt::util {

// Names compare code unit by code unit, case-sensitively. find adds a null entry for a name it does
// not know; insert fills such an entry, so a cache that looks up before it inserts still keeps what
// it inserts. Copying is refused, since two maps would then delete the same objects.
template <class T> class NameMap {
public:
    using Entries = std::map<std::u16string, T*>;

    NameMap() = default;
    NameMap(const NameMap&) = delete;
    NameMap& operator=(const NameMap&) = delete;

    // The object stored for the name, or null (and the name now has a null entry).
    T* find(const std::u16string& name) { return entries_[name]; }

    // True when the name has an entry holding an object; adds nothing.
    bool contains(const std::u16string& name) const {
        const auto found = entries_.find(name);
        return found != entries_.end() && found->second != nullptr;
    }

    // Stores the object unless the name already holds one; returns whether it was stored. When it
    // was not, the caller keeps ownership of the object.
    bool insert(const std::u16string& name, T* object) {
        T*& slot = entries_[name];
        if (slot != nullptr) {
            return false;
        }
        slot = object;
        return true;
    }

    // Deletes every stored object through its virtual destructor and empties the map.
    void deleteAll() {
        Entries doomed;
        doomed.swap(entries_);
        for (auto& [name, object] : doomed) {
            delete object;
        }
    }

    // Empties the map without deleting anything (for caches whose objects belong elsewhere).
    void clear() { entries_.clear(); }

    int size() const { return static_cast<int>(entries_.size()); }
    typename Entries::iterator begin() { return entries_.begin(); }
    typename Entries::iterator end() { return entries_.end(); }
    typename Entries::const_iterator begin() const { return entries_.begin(); }
    typename Entries::const_iterator end() const { return entries_.end(); }

private:
    Entries entries_;
};

} // namespace zolt::util
