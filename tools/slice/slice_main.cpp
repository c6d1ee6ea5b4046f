/*
 * Passes the arguments after the program name to RunSliceTool and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/slice/slice_tool.h"

int main(int argc, char** argv) {
  return slice_tool::RunSliceTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
