#pragma once
#include <iosfwd>

#include "app/cli_options.h"

namespace app {

// Runs the program for parsed options and returns its exit code: 0 done, 1 the data folder,
// a store or the content could not be used (one line to err naming it).
int Launch(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
