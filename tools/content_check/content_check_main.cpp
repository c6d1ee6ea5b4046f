// cutline-content-check [ASSETS_DIR]: prints one line per content violation
// and exits non-zero when there is any.
#include <iostream>
#include <string>

#include "content_checker.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: cutline-content-check [ASSETS_DIR]\n";
    return 2;
  }
  const std::string assets = argc == 2 ? argv[1] : "assets";
  const auto violations = content_check::CheckContent(assets);
  for (const std::string& line : violations) std::cout << line << "\n";
  if (!violations.empty()) std::cerr << violations.size() << " content violation(s)\n";
  return violations.empty() ? 0 : 1;
}
