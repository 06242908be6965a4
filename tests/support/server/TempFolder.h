/*
 * Creates a uniquely named folder under the system temp directory, aborting if that fails, and
 * removes it recursively on destruction, ignoring any error.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of the test's own, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vedorin-server-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so pattern ends up holding the created path.
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
