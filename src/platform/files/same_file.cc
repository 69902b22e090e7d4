/*
 * Tells whether two names lead to one file by comparing device and inode numbers, so hard links
 * and symbolic links match too; normalised paths are compared when either stat fails.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/files.h"

namespace travik {

namespace {

std::filesystem::path NormalPath(const std::string& host_path) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(host_path, error);
  // When resolving links fails, the path is only tidied as text: "a/../b" becomes "b" under the
  // current directory.
  if (error) path = std::filesystem::absolute(host_path, error).lexically_normal();
  return path;
}

}  // namespace

bool SameFile(std::string_view cp437_name_a, std::string_view cp437_name_b) {
  const std::string a = ResolveHostPath(cp437_name_a);
  const std::string b = ResolveHostPath(cp437_name_b);
  struct stat stat_a {};
  struct stat stat_b {};
  if (::stat(a.c_str(), &stat_a) == 0 && ::stat(b.c_str(), &stat_b) == 0) {
    return stat_a.st_dev == stat_b.st_dev && stat_a.st_ino == stat_b.st_ino;
  }
  return NormalPath(a) == NormalPath(b);
}

bool SameFileAsStandardInput(std::string_view cp437_name) {
  struct stat input {};
  struct stat named {};
  // Input that is closed or is no regular file never matches, whatever the name leads to.
  if (::fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode)) return false;
  if (::stat(ResolveHostPath(cp437_name).c_str(), &named) != 0) return false;
  return input.st_dev == named.st_dev && input.st_ino == named.st_ino;
}

}  // namespace travik
