#pragma once
// cutline-slice: cuts an OBJ mesh by a plane and reports one JSON line.
//   cutline-slice IN.obj NX NY NZ D [--out PREFIX] [--repeat N]
// Pieces go to PREFIX<i>.obj when asked. Exit 0 on a cut, 2 on bad
// arguments or input (the reason on the error stream).
#include <iosfwd>
#include <string>
#include <vector>

namespace slice_tool {

int RunSliceTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace slice_tool
