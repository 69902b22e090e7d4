// Files as the program sees them: names are CP437 byte strings (upper-cased
// by the program, perhaps with "\" and a drive letter), channels are text
// files written line by line, and failures become FileError.
#ifndef TRAVIK_PLATFORM_FILES_FILES_H_
#define TRAVIK_PLATFORM_FILES_FILES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/read_wait.h"

namespace travik {

/// The host path for a program file name: converted to UTF-8, "\" taken as
/// "/", a leading drive letter ("C:") ignored, and each component matched
/// in its folder exactly or else without regard to case (ASCII and the
/// CP437 letter pairs such as å/Å), since the program upper-cases every
/// name. A component that matches nothing is kept as given, so a new file
/// is created under the name as given in the folder so found.
std::string ResolveHostPath(std::string_view cp437_name);

/// The name for messages: the CP437 name in UTF-8.
std::string DisplayName(std::string_view cp437_name);

/// The daughter file's existence test: true when the name exists and is no
/// folder, whether or not the file may be read or written (a file that
/// cannot be written is refused when it is opened, not taken for new).
/// Never throws.
bool FileExists(std::string_view cp437_name);

/// The mother file's existence test: true when the named file can be
/// opened for reading and is no folder. A read-only capture is found.
/// Never throws.
bool ReadableFileExists(std::string_view cp437_name);

/// True when two program file names designate the same file, however they
/// are spelled: their host paths are the same once made absolute and
/// normal, or both files exist and are one file (same device and inode, as
/// through a link). Never throws.
bool SameFile(std::string_view cp437_name_a, std::string_view cp437_name_b);

/// True when a program file name designates the file on standard input:
/// standard input is a file on disk (not a pipe or a terminal) and the name
/// leads to it. Never throws.
bool SameFileAsStandardInput(std::string_view cp437_name);

/// A file read from start to end in large pieces. Abstract so that the
/// loader can read a capture held in memory in tests; Open and
/// OpenHostPath give the file on disk, StandardInput and FromDescriptor
/// whatever a descriptor reads, a pipe as well as a file.
class InputFile {
 public:
  /// Opens a program file name. A FIFO is opened without waiting for a
  /// program to write into it (its reads wait instead; see
  /// PollDescriptor). Throws FileError when it cannot.
  static std::unique_ptr<InputFile> Open(std::string_view cp437_name);
  /// Opens a host path used as given (for tools): a FIFO's open waits for
  /// its writer. Throws FileError.
  static std::unique_ptr<InputFile> OpenHostPath(const std::string& path);
  /// Reads what standard input holds, from where it stands; failures name
  /// it "-". Standard input itself stays open when this is closed. Throws
  /// FileError when it is closed.
  static std::unique_ptr<InputFile> StandardInput();
  /// Reads an open descriptor, which it then owns and closes; failures
  /// name display_name.
  static std::unique_ptr<InputFile> FromDescriptor(int fd, std::string display_name);
  virtual ~InputFile() = default;

  /// Reads up to size bytes into buffer; 0 at the end of the file. Retries
  /// interrupted reads. Throws FileError on failure.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;

  /// True when every read must be made by the thread that asks for the
  /// bytes, never by a thread reading ahead: a source whose reads may wait
  /// for a long time and do other work of that thread's while they wait
  /// (they tell a ReadWait, which may give them up with ReadGivenUp).
  virtual bool ReadsInAskingThread() const { return false; }

  /// From now on, reads that wait tell wait (none: nobody; keys typed
  /// meanwhile then stay for later). Only a source that reads in the
  /// asking thread waits so; the others ignore it.
  virtual void TellWaitsTo(ReadWait* /*wait*/) {}

  /// The descriptor to poll before a read, for a source that is no regular
  /// file (a pipe, a FIFO, a terminal or other device), whose reads may
  /// wait for bytes; -1 for a file on disk and a source in memory.
  virtual int PollDescriptor() const { return -1; }
};

/// A text channel written by the program: the daughter file or the printer.
/// Abstract so that tests can catch printer output in memory.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  /// Writes bytes as the program gives them. Throws FileError on failure.
  virtual void Write(std::string_view bytes) = 0;
  /// Hands everything written so far to the system (for the spooler: it
  /// has taken it). Throws FileError.
  virtual void Flush() = 0;
  /// Flushes and closes. The channel is closed even when that fails, and
  /// then throws FileError. Closing a closed channel does nothing.
  virtual void Close() = 0;
  /// Closes the channel and removes its file while that is still the file
  /// opened and empty (see DiskFile); a channel that is no file on disk
  /// removes nothing. Never throws.
  virtual void EraseIfStillEmpty() {}
};

/// A daughter file on disk, which stores the bytes as they come. Writes are
/// buffered until Flush or Close.
class DiskFile : public OutputChannel {
 public:
  /// Creates the file, or truncates an existing one; created() tells
  /// which. Throws FileError.
  static std::unique_ptr<DiskFile> Create(std::string_view cp437_name);
  /// Opens an existing file whose content the run's copies replace: it
  /// keeps its content, byte for byte, until the first bytes are written,
  /// which empty it first. So a file that receives nothing stays as it
  /// was. A missing file is created. Throws FileError.
  static std::unique_ptr<DiskFile> OpenForOverwrite(std::string_view cp437_name);
  /// Opens an existing file to go on after its text: if one of its last
  /// 128 bytes is an end-of-file byte (26), the file is cut at the first
  /// such byte when the first bytes are written (so a file that receives
  /// nothing stays as it was), unless another program has changed the
  /// file's length since the open: its bytes are never cut away. Every
  /// write goes to the file's end as it is when the write is made, so
  /// bytes that another program adds meanwhile are never overwritten. A
  /// file that may be written but not read is appended to without the
  /// cut. A missing file is created. Throws FileError.
  static std::unique_ptr<DiskFile> OpenForAppend(std::string_view cp437_name);
  /// Closes, ignoring a failure: a failure that matters is reported by an
  /// explicit Close.
  ~DiskFile() override;
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  void Write(std::string_view bytes) override;
  void Flush() override;
  void Close() override;
  /// True when the open made the file: no file of that name was there.
  bool created() const { return created_; }
  /// Closes the file if open (ignoring a failure) and removes it under the
  /// path it was opened with, but only while that path still names the
  /// file that was opened and the file is empty; otherwise it stays. Never
  /// throws.
  void EraseIfStillEmpty() override;

 private:
  enum class Mode { kCreate, kOverwrite, kAppend };
  static std::unique_ptr<DiskFile> Open(std::string_view cp437_name, Mode mode);
  DiskFile(int fd, std::string host_path, std::string display_name);
  // Done once, before the first bytes reach the file: empties a file to be
  // overwritten, cuts an appended one at its end-of-file byte.
  void PrepareForFirstWrite();
  // The first end-of-file byte among the last 128 of size bytes; -1 for
  // none.
  std::int64_t FindEndOfFileByte(std::int64_t size) const;
  // Closes the descriptor and forgets what was not written; the failure,
  // if any, as errno gives it, else 0.
  int CloseDescriptor();

  int fd_;
  std::string host_path_;
  std::string display_name_;
  std::string buffer_;
  Mode mode_ = Mode::kCreate;
  bool created_ = false;
  bool prepared_ = false;
  // Where an appended file is cut before the first write (-1: nowhere),
  // and its length when opened.
  std::int64_t cut_at_ = -1;
  std::int64_t size_at_open_ = -1;
  // The file as opened, to tell it from another under the same name.
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_FILES_FILES_H_
