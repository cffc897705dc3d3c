// The slot through which each platform area reaches its current backend: the real one by default,
// or one that a test (or the game's start-up) installs in its place.
#pragma once

#include <atomic>

namespace platform {

template <class Interface> class Backend {
public:
    // The installed backend, or the area's real backend when none is installed.
    static Interface& get() {
        Interface* installed = installed_.load(std::memory_order_acquire);
        return installed ? *installed : real();
    }

    // Installs a backend (not owned); nullptr goes back to the real one. Returns the previous one.
    static Interface* install(Interface* backend) { return installed_.exchange(backend); }

    // The area's real backend. Each area declares its specialisation in its header and defines it once.
    static Interface& real();

private:
    static inline std::atomic<Interface*> installed_{nullptr};
};

// Installs a backend for the lifetime of the object and puts the previous one back afterwards.
template <class Interface> class ScopedBackend {
public:
    explicit ScopedBackend(Interface& backend) : previous_(Backend<Interface>::install(&backend)) {}
    ~ScopedBackend() { Backend<Interface>::install(previous_); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    Interface* previous_;
};

} // namespace platform
