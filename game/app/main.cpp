// The game's entry point: until the scenes exist, it only says that there is nothing to play yet.
#include <cstdio>

int main() {
    std::puts("Vesk－Halvek－: the game has no scenes yet; nothing runs.");
    return 0;
}
