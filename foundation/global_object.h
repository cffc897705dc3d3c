// Process-wide singletons: every GlobalObject registers itself with one registry, which the entry
// function asks at a normal exit to release them all, first registered first.
#pragma once

#include <deque>

namespace zolt::manager {

class GlobalObject {
public:
    GlobalObject();
    GlobalObject(const GlobalObject&) = delete;
    GlobalObject& operator=(const GlobalObject&) = delete;
    virtual void release() = 0;
    // Takes the object out of the registry, so that an object destroyed early is never released again.
    virtual ~GlobalObject();
};

class GlobalObjectManager {
public:
    static GlobalObjectManager* getInstance();
    // Deletes the registry (after releaseAll at a normal exit).
    static void destroyInstance();

    void add(GlobalObject* object);
    void remove(GlobalObject* object);
    // Releases every registered object in registration order, including any registered meanwhile.
    void releaseAll();
    bool isRegistered(const GlobalObject* object) const;

    ~GlobalObjectManager();

private:
    GlobalObjectManager() = default;

    std::deque<GlobalObject*> objects_;
    bool released_ = false;
};

// The common shape of the framework's singletons: a lazily created instance behind one static
// pointer; release deletes it and clears the pointer, and a later first use creates a fresh one.
template <class Derived> class Singleton : public GlobalObject {
public:
    static Derived* getInstance() {
        if (!instance_) {
            instance_ = new Derived();
        }
        return instance_;
    }
    static bool exists() { return instance_ != nullptr; }
    // Releases the instance when there is one; does nothing otherwise.
    static void releaseInstance() {
        Derived* instance = instance_;
        instance_ = nullptr;
        delete instance;
    }
    void release() override { releaseInstance(); }

protected:
    Singleton() = default;
    // Lets go of the instance without deleting it, for an instance that must outlive the registry's
    // release (a worker thread still uses it); the next first use creates a fresh one.
    static void forgetInstance() { instance_ = nullptr; }
    ~Singleton() override {
        if (instance_ == this) {
            instance_ = nullptr;
        }
    }

private:
    static inline Derived* instance_ = nullptr;
};

} // namespace zolt::manager
