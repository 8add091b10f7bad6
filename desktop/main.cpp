// bubbles: the game in a desktop window.
#include <iostream>
#include <string>
#include <vector>

#include "desktop/desktop_app.h"

int main(int argc, char** argv) {
    return desktop::RunBubbles(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                               std::cerr);
}
