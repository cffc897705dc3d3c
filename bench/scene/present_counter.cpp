// Counts the frames a program shows, without the program's help: preloaded (LD_PRELOAD) into an SDL 2
// program, it stands in front of SDL's present calls (the renderer's, OpenGL's and the window
// surface's), counts each into a shared counter file and passes the call on to SDL. The measuring
// script reads the counter while the program runs; SDL's own calls among its functions do not pass
// through here, so every present the program makes is counted once.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The counter file's layout: frames presented so far, and when the first one was (CLOCK_REALTIME, ns).
struct Counter {
    std::atomic<std::uint64_t> presents;
    std::atomic<std::uint64_t> firstPresentNs;
};

// The file named by VESK_PRESENT_COUNTER, mapped once; nullptr when it is not set or cannot be mapped.
Counter* counter() {
    static Counter* const mapped = []() -> Counter* {
        const char* path = std::getenv("VESK_PRESENT_COUNTER");
        if (path == nullptr) {
            return nullptr;
        }
        const int file = open(path, O_RDWR | O_CREAT, 0644);
        if (file < 0) {
            return nullptr;
        }
        void* memory = MAP_FAILED;
        if (ftruncate(file, sizeof(Counter)) == 0) {
            memory = mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        }
        close(file);
        return memory == MAP_FAILED ? nullptr : static_cast<Counter*>(memory);
    }();
    return mapped;
}

std::uint64_t realtimeNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

void countPresent() {
    Counter* shared = counter();
    if (shared == nullptr) {
        return;
    }
    if (shared->presents.fetch_add(1) == 0) {
        shared->firstPresentNs.store(realtimeNs());
    }
}

// SDL's own function of the name.
template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto sdl = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    countPresent();
    sdl(renderer);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto sdl = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    countPresent();
    sdl(window);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto sdl = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    countPresent();
    return sdl(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto sdl = next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    countPresent();
    return sdl(window, rects, count);
}
}
