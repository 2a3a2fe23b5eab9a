// The yardstick for the start-up benchmark: the least a C++ program does.
#include <iostream>

int main() {
    std::cout << "solved\n";
    return 0;
}
