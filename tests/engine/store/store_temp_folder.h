// A fresh, empty folder per test under the system temp folder, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace glim::test {

// Makes an empty directory on construction and deletes it with its contents on destruction; static
// helpers read and write whole files as raw bytes. The process id and a running counter in the
// path keep parallel processes and several folders in one process apart.
struct StoreTempFolder {
    std::filesystem::path dir;

    StoreTempFolder() {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("glim-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log::setEcho(false);
        log::clearCaptured();
    }
    ~StoreTempFolder() {
        // With an error_code, a failed removal is not thrown out of the destructor, which would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    StoreTempFolder(const StoreTempFolder&) = delete;
    StoreTempFolder& operator=(const StoreTempFolder&) = delete;

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

}  // namespace glim::test
