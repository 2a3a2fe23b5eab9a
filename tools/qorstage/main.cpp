/*
 * Hands the words after the program name to RunTool and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "qorstage/Tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qor::stagetool::RunTool(args, std::cout, std::cerr);
}
