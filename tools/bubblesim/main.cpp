// bubblesim: the game's content and, as it grows, the game itself, on the command line.
#include <iostream>
#include <string>
#include <vector>

#include "tools/bubblesim/dispatcher.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return bubblesim::RunBubblesim(args, std::cout, std::cerr);
}
