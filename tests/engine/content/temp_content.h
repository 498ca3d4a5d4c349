// TempContent: a throwaway content root for one test, made the resource root while it lives.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/resources.h"

namespace glim::test {

class TempContent {
  public:
    TempContent() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string tag = info ? std::string(info->test_suite_name()) + "-" + info->name() : "x";
        for (char& c : tag)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() /
                ("glim-content-" + std::to_string(getpid()) + "-" + tag) / "content";
        std::filesystem::remove_all(root_.parent_path());
        std::filesystem::create_directories(root_ / "scenes");
        Resources::setRoot(root_);
    }
    ~TempContent() {
        Resources::setRoot(GLIM_CONTENT_DIR);
        std::error_code ec;
        std::filesystem::remove_all(root_.parent_path(), ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

    /// Writes a file under the root (relative path with its extension).
    void write(const std::string& rel, const std::string& text) const {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace glim::test
