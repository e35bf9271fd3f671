// A program that calls the calculation library as any other program does: "calling_program PANE"
// calls CalcRCPane(PANE), "calling_program remove-own-folder PANE" first removes the folder it lies
// in with everything in it. It prints the call's result and whether its current directory is still
// the one it started in (compared as files, so that a path of any length can be told); the
// library's boxes go to standard error. "calling_program end-by-thread-exit SHADING" calls
// CalcRCShading(SHADING), prints its result and ends its one thread by pthread_exit, so that the
// program ends once no other thread is left.

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "entry/qordll.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "end-by-thread-exit") {
    std::printf("%g\n", CalcRCShading(std::atoi(argv[2])));
    std::fflush(stdout);
    pthread_exit(nullptr);
  }
  const bool removeFolder = argc == 3 && std::string(argv[1]) == "remove-own-folder";
  if (argc != (removeFolder ? 3 : 2)) return 2;
  struct stat started {};
  if (stat(".", &started) != 0) return 3;
  if (removeFolder) {
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::read_symlink("/proc/self/exe").parent_path(), error);
    if (error) return 3;
  }
  const double result = CalcRCPane(std::atoi(argv[argc - 1]));
  struct stat now {};
  const bool stayed = stat(".", &now) == 0 && SameFile(now, started);
  std::printf("%g, %s\n", result, stayed ? "in the folder it started in" : "in another folder");
  return 0;
}
