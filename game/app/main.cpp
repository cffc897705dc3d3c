// The process entry: the game runs with the real platform backends and the build folder's data tree
// in its working directory.
#include "game/app/main_routine.h"
#include "platform/window/sdl/box_locale.h"

int main() {
    // Before any thread: the message boxes show their Japanese text whatever the locale.
    platform::window::sdl::selectUtf8Locale();
    return vesk::runProgram();
}
