// Scratch directories, directory listings and file contents for tests that
// write files.
#pragma once

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

namespace testsupport {

// The names in directory `dir`, "." and ".." left out; none when it cannot be
// read.
inline std::set<std::string> NamesIn(const std::string &dir)
{
    std::set<std::string> found;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (const dirent *e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") {
                found.insert(name);
            }
        }
        ::closedir(d);
    }
    return found;
}

// The whole content of the file at `path`; empty when it cannot be read.
inline std::string FileContents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh directory under /tmp for one test's files, removed with everything
// in it.
class ScratchDir
{
public:
    ScratchDir()
    {
        char name[] = "/tmp/sebutangka-test-XXXXXX";
        if (::mkdtemp(name) != nullptr) {
            path_ = name;
        }
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::string &path() const { return path_; }

    // The names in the directory, "." and ".." left out.
    std::set<std::string> names() const { return NamesIn(path_); }

private:
    std::string path_;
};

} // namespace testsupport
