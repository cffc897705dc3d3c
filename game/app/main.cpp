// The process entry: the game runs with the real platform backends and the build folder's data tree
// in its working directory.
#include "game/app/main_routine.h"

int main() {
    return vesk::runProgram();
}
