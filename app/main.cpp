/*
 * Parses the command line; an exit code from parsing ends the program before launch.
 */
#include <iostream>

#include "app/cli_options.h"
#include "app/launch.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::ParseCommandLine(argc, argv, options, std::cout, std::cerr))
        return *exitCode;
    return app::Launch(options, std::cout, std::cerr);
}
