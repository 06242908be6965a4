#pragma once

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// One run of a program in a folder, with variables added to the environment
// and `input` on its standard input; its exit code and what it wrote
// (standard output and error together).
struct ProgramRun
{
    int exitCode = -1;
    std::string output;
};

inline ProgramRun runProgram(const std::string &program, const std::vector<std::string> &args,
                             const std::filesystem::path &folder, const std::vector<std::string> &environment = {},
                             const std::string &input = {})
{
    const std::filesystem::path log = folder / ".program-output";
    const std::filesystem::path in = folder / ".program-input";
    std::ofstream(in) << input;
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        const int inputFd = open(in.c_str(), O_RDONLY);
        dup2(inputFd, STDIN_FILENO);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        for (const std::string &variable : environment)
            putenv(const_cast<char *>(variable.c_str()));
        std::vector<char *> argv{const_cast<char *>(program.c_str())};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream out(log);
    std::stringstream text;
    text << out.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}
