#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quarlo::fuzz {

// A folder of this process for the files a fuzz target reads and writes,
// emptied on request and removed at exit. A memory file system, where there
// is one, keeps the many small writes (each flushed to the disk) fast.
inline const std::filesystem::path& sandbox() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            namespace fs = std::filesystem;
            std::error_code error;
            const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm")
                                                                       : fs::temp_directory_path();
            path = base / ("quarlo_fuzz_" + std::to_string(::getpid()));
            fs::remove_all(path, error);
            fs::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Removes everything in the sandbox, so that no run sees the files of another.
inline void emptySandbox() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox(), error))
        std::filesystem::remove_all(entry.path(), error);
}

// `name` as a file name inside the sandbox: a path separator or a name that
// leads out of the folder cannot take a write elsewhere.
inline std::filesystem::path inSandbox(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return sandbox() / name;
}

}  // namespace quarlo::fuzz
