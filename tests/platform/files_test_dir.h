// A temporary folder that is the current directory while a test runs.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Each test runs with a fresh folder under /tmp as its working directory, so relative paths used
// by the tests and by the code under test land there. TearDown changes back to the old directory
// and deletes the folder with rm -rf.
class FilesTestDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/files_test_XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so tmpl then holds the new folder's name. A failed
    // ASSERT here stops the test before it runs.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    old_cwd_ = old;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "chdir back";
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // Writes a file, creating its folders.
  void Write(const std::string& path, const std::string& content) {
    // Only a path with a slash needs folders: "ro/config.ini" runs mkdir -p 'ro' first.
    std::string::size_type slash = path.rfind('/');
    if (slash != std::string::npos)
      Run("mkdir -p '" + path.substr(0, slash) + "'");
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Run(const std::string& command) {
    // Inside this void helper, a failed ASSERT returns only from the helper, not from the calling
    // test.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The names in the current folder, sorted, each followed by a space.
  static std::string Listing() {
    std::vector<std::string> found;
    DIR* dir = opendir(".");
    // Skipping names that start with a dot drops "." and "..", and also any other name that begins
    // with a dot.
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') found.push_back(entry->d_name);
    closedir(dir);
    std::sort(found.begin(), found.end());
    std::string names;
    for (const std::string& name : found) names += name + " ";
    return names;
  }

  std::string dir_;
  std::string old_cwd_;
};
