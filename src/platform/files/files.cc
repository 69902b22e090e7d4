#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/text/cp437.h"
#include "platform/text/cp437_case.h"
#include "platform/process/termination.h"

namespace travik {
namespace {

// Writes are gathered up to this size before they go to the disk; Flush
// hands over the rest.
constexpr std::size_t kWriteBufferBytes = 64 * 1024;
// The end-of-file byte of a DOS text file is looked for in this many bytes
// at the end of a file that is opened for appending.
constexpr std::size_t kEofSearchBytes = 128;
constexpr char kEofByte = 26;

[[noreturn]] void Fail(const std::string& operation, const std::string& file, int error) {
  throw FileError{operation, file, std::strerror(error)};
}

// Two names are the same but for case when they are the same once upper-
// cased as the program upper-cases the names it is given: a letter that
// code page 437 has no capital for (à, ø ...) matches only itself.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (UpCaseGlyph(DecodeUtf8(a, &i)) != UpCaseGlyph(DecodeUtf8(b, &j))) return false;
  }
  return i == a.size() && j == b.size();
}

bool PathExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of folder that matches name without regard to case, or name
// itself when there is none. Of several matches the first in byte order is
// taken, so that the choice does not depend on the order of the folder.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return name;
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, name)) matches.emplace_back(entry->d_name);
  }
  closedir(dir);
  if (matches.empty()) return name;
  return *std::min_element(matches.begin(), matches.end());
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

std::string DisplayName(std::string_view cp437_name) { return Cp437ToUtf8(cp437_name); }

std::string ResolveHostPath(std::string_view cp437_name) {
  std::string name;
  for (char byte : cp437_name) {
    if (byte == '\\') {
      name.push_back('/');
    } else {
      AppendUtf8(kCp437Glyphs[static_cast<unsigned char>(byte)], &name);
    }
  }
  const bool drive_letter = name.size() >= 2 && name[1] == ':' &&
                            ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (drive_letter) name.erase(0, 2);

  // The path is rebuilt one component at a time; empty components (from
  // doubled slashes) drop out, "." and ".." match themselves.
  std::string path = !name.empty() && name.front() == '/' ? "/" : "";
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string component = name.substr(start, end - start);
    if (!component.empty()) {
      const std::string exact = Join(path, component);
      path = PathExists(exact) ? exact : Join(path, MatchInFolder(path, component));
    }
    start = end + 1;
  }
  if (name.size() > 1 && name.back() == '/' && path.back() != '/') path.push_back('/');
  return path;
}

bool FileExists(std::string_view cp437_name) {
  const std::string path = ResolveHostPath(cp437_name);
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return false;
  // A folder, or a link to one, is no file to copy into: the open then
  // says why. A link that leads nowhere is still a name that exists.
  if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) return true;
  return !S_ISDIR(info.st_mode);
}

bool ReadableFileExists(std::string_view cp437_name) {
  // Without waiting for a FIFO's writer.
  const int fd = open(ResolveHostPath(cp437_name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  // A folder opens for reading too, but holds no capture.
  struct stat info;
  const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  close(fd);
  return !folder;
}

// ---- InputFile ------------------------------------------------------------

namespace {

class DiskInputFile final : public InputFile {
 public:
  DiskInputFile(int fd, std::string display_name)
      : fd_(fd), display_name_(std::move(display_name)) {
    struct stat info;
    regular_ = fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  }
  ~DiskInputFile() override { close(fd_); }
  DiskInputFile(const DiskInputFile&) = delete;
  DiskInputFile& operator=(const DiskInputFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) Fail("read", display_name_, errno);
    }
  }

  int PollDescriptor() const override { return regular_ ? -1 : fd_; }

 private:
  int fd_;
  std::string display_name_;
  bool regular_ = false;
};

// Opens a file for reading. Unless wait_for_writer, a FIFO is opened at
// once, before any program writes into it: its reads are then made only
// once a poll says there is something (a read before its first writer
// would find its end).
std::unique_ptr<InputFile> OpenReading(const std::string& host_path, const std::string& display,
                                       bool wait_for_writer) {
  const int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC | (wait_for_writer ? 0 : O_NONBLOCK));
  if (fd < 0) Fail("open", display, errno);
  // The reads themselves wait, as on any descriptor.
  if (!wait_for_writer) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // A folder opens for reading but cannot be read as a text file: say so
  // at the open rather than at the first read.
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    Fail("open", display, EISDIR);
  }
  return std::make_unique<DiskInputFile>(fd, display);
}

}  // namespace

std::unique_ptr<InputFile> InputFile::Open(std::string_view cp437_name) {
  return OpenReading(ResolveHostPath(cp437_name), DisplayName(cp437_name), false);
}

std::unique_ptr<InputFile> InputFile::OpenHostPath(const std::string& path) {
  return OpenReading(path, path, true);
}

std::unique_ptr<InputFile> InputFile::StandardInput() {
  // A descriptor of its own, so that closing the capture leaves standard
  // input as the program found it.
  const int fd = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) Fail("open", "-", errno);
  return FromDescriptor(fd, "-");
}

std::unique_ptr<InputFile> InputFile::FromDescriptor(int fd, std::string display_name) {
  return std::make_unique<DiskInputFile>(fd, std::move(display_name));
}

// ---- DiskFile -------------------------------------------------------------

namespace {

// Opens path with flags, creating the file when it is missing; *created
// tells whether this open made it. The exclusive try comes first, so that
// a file that another program makes at the same moment is never taken for
// one of ours.
int OpenOrCreate(const std::string& path, int flags, bool* created) {
  const int fd = open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  *created = fd >= 0;
  if (fd >= 0 || errno != EEXIST) return fd;
  return open(path.c_str(), flags | O_CREAT | O_CLOEXEC, 0666);
}

}  // namespace

DiskFile::DiskFile(int fd, std::string host_path, std::string display_name)
    : fd_(fd), host_path_(std::move(host_path)), display_name_(std::move(display_name)) {}

DiskFile::~DiskFile() {
  try {
    Close();
  } catch (const FileError&) {
    // Whoever needs to know closes the file first.
  }
}

std::unique_ptr<DiskFile> DiskFile::Create(std::string_view cp437_name) {
  return Open(cp437_name, Mode::kCreate);
}

std::unique_ptr<DiskFile> DiskFile::OpenForOverwrite(std::string_view cp437_name) {
  return Open(cp437_name, Mode::kOverwrite);
}

std::unique_ptr<DiskFile> DiskFile::OpenForAppend(std::string_view cp437_name) {
  return Open(cp437_name, Mode::kAppend);
}

std::unique_ptr<DiskFile> DiskFile::Open(std::string_view cp437_name, Mode mode) {
  std::string host_path = ResolveHostPath(cp437_name);
  std::string display = DisplayName(cp437_name);
  bool created = false;
  bool readable = false;
  int fd;
  if (mode == Mode::kCreate) {
    fd = OpenOrCreate(host_path, O_WRONLY | O_TRUNC, &created);
    if (fd < 0) Fail("create", display, errno);
  } else if (mode == Mode::kOverwrite) {
    fd = OpenOrCreate(host_path, O_WRONLY, &created);
    if (fd < 0) Fail("open", display, errno);
  } else {
    // The tail is read for its end-of-file byte; a file that may only be
    // written is appended to without that look.
    fd = OpenOrCreate(host_path, O_RDWR | O_APPEND, &created);
    readable = fd >= 0;
    if (fd < 0 && errno == EACCES) fd = OpenOrCreate(host_path, O_WRONLY | O_APPEND, &created);
    if (fd < 0) Fail("open", display, errno);
  }
  // The DiskFile owns the descriptor from here on, so a failure below
  // closes it.
  std::unique_ptr<DiskFile> file(new DiskFile(fd, std::move(host_path), std::move(display)));
  file->mode_ = mode;
  file->created_ = created;
  struct stat info;
  if (fstat(fd, &info) != 0) Fail("open", file->display_name_, errno);
  file->device_ = info.st_dev;
  file->inode_ = info.st_ino;
  if (mode == Mode::kAppend && readable && S_ISREG(info.st_mode) && info.st_size > 0) {
    file->size_at_open_ = info.st_size;
    file->cut_at_ = file->FindEndOfFileByte(info.st_size);
  }
  return file;
}

std::int64_t DiskFile::FindEndOfFileByte(std::int64_t size) const {
  const std::size_t tail_size = std::min<std::size_t>(kEofSearchBytes, static_cast<std::size_t>(size));
  const off_t tail_start = static_cast<off_t>(size) - static_cast<off_t>(tail_size);
  char tail[kEofSearchBytes];
  std::size_t got = 0;
  while (got < tail_size) {
    const ssize_t n = pread(fd_, tail + got, tail_size - got, tail_start + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("read", display_name_, errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  const char* eof = std::find(tail, tail + got, kEofByte);
  return eof == tail + got ? -1 : tail_start + (eof - tail);
}

void DiskFile::PrepareForFirstWrite() {
  prepared_ = true;
  struct stat info;
  if (fstat(fd_, &info) != 0) Fail("write", display_name_, errno);
  // A device has no content to keep or cut.
  if (!S_ISREG(info.st_mode)) return;
  if (mode_ == Mode::kOverwrite) {
    if (ftruncate(fd_, 0) != 0) Fail("truncate", display_name_, errno);
    return;
  }
  // The cut takes away the end of the file: only while the file is as
  // long as when it was opened, so that nothing another program added
  // since is lost. Then the copies follow that program's bytes.
  if (cut_at_ >= 0 && info.st_size == size_at_open_) {
    if (ftruncate(fd_, static_cast<off_t>(cut_at_)) != 0) Fail("truncate", display_name_, errno);
  }
}

void DiskFile::Write(std::string_view bytes) {
  if (fd_ < 0) Fail("write", display_name_, EBADF);
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteBufferBytes) Flush();
}

void DiskFile::Flush() {
  if (buffer_.empty()) return;
  if (fd_ < 0) Fail("write", display_name_, EBADF);
  // A file that receives nothing is never emptied or cut.
  if (!prepared_) PrepareForFirstWrite();
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      buffer_.erase(0, done);
      Fail("write", display_name_, error);
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

int DiskFile::CloseDescriptor() {
  // Linux releases the descriptor even when close fails, so it is never
  // closed twice.
  const int error = close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  buffer_.clear();
  return error;
}

void DiskFile::Close() {
  if (fd_ < 0) return;
  try {
    Flush();
  } catch (const FileError&) {
    CloseDescriptor();
    throw;
  }
  if (const int error = CloseDescriptor()) Fail("close", display_name_, error);
}

void DiskFile::EraseIfStillEmpty() {
  if (fd_ >= 0) CloseDescriptor();
  // Another program may have written to the file, or put another file in
  // its place, since it was opened: then it is not ours to remove.
  struct stat info;
  if (lstat(host_path_.c_str(), &info) != 0) return;
  const bool same = info.st_dev == device_ && info.st_ino == inode_;
  if (same && S_ISREG(info.st_mode) && info.st_size == 0) unlink(host_path_.c_str());
}

}  // namespace travik
