// The program entry: the error-trace handler, the options, and MyApp through a game session.
#include <string>
#include <vector>

#include "app/GameSession.h"

int main(int argc, char** argv) {
    return runTintmoor(std::vector<std::string>(argv + 1, argv + argc));
}
