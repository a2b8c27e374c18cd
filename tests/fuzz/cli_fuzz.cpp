// quarlo-cli in-process: the input holds the arguments, one a line. Whatever
// they are, the exit status is 0, 1 or 2, a status of 2 comes with a message,
// a failed command prints one line and no results, and nothing crashes or
// throws. The run takes place in the sandbox, where
// "gold.cell" is a cell file; a path separator in an argument is replaced,
// so that no file outside the sandbox is read or written.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "sandbox.hpp"

namespace {

// libFuzzer options whose values are paths.
constexpr std::string_view kPathOptions[] = {"-dict=", "-artifact_prefix=", "-exact_artifact_path=",
                                             "-merge_control_file=", "-features_dir=",
                                             "-mutation_graph_file="};

std::string absolute(std::string_view path) {
    return std::filesystem::absolute(std::filesystem::path(path)).string();
}

}  // namespace

// The first input moves the process into the sandbox, while libFuzzer goes
// on reading its corpus folders and writing new inputs and findings: every
// path it is given is made absolute before it sees them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (i > 0 && !arg.empty() && arg[0] != '-') {
            arg = absolute(arg);
        } else {
            for (const std::string_view option : kPathOptions)
                if (arg.starts_with(option) && arg.size() > option.size())
                    arg = std::string(option) + absolute(arg.substr(option.size()));
        }
        args.push_back(std::move(arg));
    }
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarlo;
    using namespace quarlo::fuzz;
    static const bool inSandbox = ::chdir(sandbox().c_str()) == 0;
    FUZZ_CHECK(inSandbox, "cannot enter the sandbox");
    emptySandbox();
    std::ofstream("gold.cell", std::ios::binary) << "4.08,4.08,4.08,90,90,90,\"F\",225,\"abc\"\r\n";

    FuzzInput input(data, size);
    std::vector<std::string> args;
    while (!input.empty() && args.size() < 64) {
        std::string arg = input.line(1000);
        for (char& c : arg)
            if (c == '/') c = '_';
        args.push_back(std::move(arg));
    }
    const std::vector<std::string_view> views(args.begin(), args.end());

    std::ostringstream out;
    std::ostringstream err;
    const int status = runCli(views, out, err);
    FUZZ_CHECK(status == 0 || status == 1 || status == 2, "exit status " + std::to_string(status));
    FUZZ_CHECK(status != 2 || !err.str().empty(), "exit status 2 without a message");
    if (status == 0) {
        FUZZ_CHECK(err.str().empty(), "success with an error: " + err.str());
    } else if (!args.empty()) {
        // A failed command prints its one line and nothing else.
        const std::string message = err.str();
        FUZZ_CHECK(message.ends_with('\n') &&
                       std::count(message.begin(), message.end(), '\n') == 1,
                   "not one line: " + message);
        FUZZ_CHECK(out.str().empty(), "output beside the error " + message);
    }
    return 0;
}
