// Files as the program sees them: names are CP437 byte strings (upper-cased
// by the program, perhaps with "\" and a drive letter), channels are text
// files written line by line, and failures become FileError.
#ifndef TRAVIK_PLATFORM_FILES_H_
#define TRAVIK_PLATFORM_FILES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/utf8_text.h"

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

/// The daughter file's existence test: opens the named file as an
/// existing file, for reading and writing, without creating it; true when
/// that succeeds (it is closed again). A read-only file counts as missing.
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

/// A file read from start to end in large pieces. Abstract so that the
/// loader can read a capture held in memory (MemoryFile); Open and
/// OpenHostPath give the file on disk.
class InputFile {
 public:
  /// Opens a program file name. Throws FileError when it cannot.
  static std::unique_ptr<InputFile> Open(std::string_view cp437_name);
  /// Opens a host path used as given (for tools). Throws FileError.
  static std::unique_ptr<InputFile> OpenHostPath(const std::string& path);
  virtual ~InputFile() = default;

  /// Reads up to size bytes into buffer; 0 at the end of the file. Retries
  /// interrupted reads. Throws FileError on failure.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

/// A text channel written by the program: the daughter file or the printer.
/// Abstract so that tests can catch printer output in memory.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  /// Writes bytes (CP437, CR LF line ends as the program gives them).
  /// Throws FileError on failure.
  virtual void Write(std::string_view bytes) = 0;
  /// Hands everything written so far to the system. Throws FileError.
  virtual void Flush() = 0;
  /// Flushes and closes. A failure here is ignored, as at the end of a run.
  virtual void Close() = 0;
};

/// A daughter file on disk. Writes are buffered until Flush or Close. In
/// the UTF-8 character set the text written is stored in its UTF-8 form
/// (see AppendUtf8Text); the CP437 set stores the bytes as they come.
class DiskFile : public OutputChannel {
 public:
  /// Creates the file, or truncates an existing one. Throws FileError.
  static std::unique_ptr<DiskFile> Create(std::string_view cp437_name,
                                          Charset charset = Charset::kCp437);
  /// Opens an existing file whose content the run's copies replace: it
  /// keeps its content, byte for byte, until the first bytes are written,
  /// which empty it first. So a file that receives nothing stays as it
  /// was. A missing file is created. Throws FileError.
  static std::unique_ptr<DiskFile> OpenForOverwrite(std::string_view cp437_name,
                                                    Charset charset = Charset::kCp437);
  /// Opens an existing file to go on after its text: if one of its last
  /// 128 bytes is an end-of-file byte (26) writing goes on at the first
  /// such byte, and the file is cut there when the first bytes are written
  /// (so a file that receives nothing stays as it was); otherwise writing
  /// goes on at its end. A missing file is created. Throws FileError.
  static std::unique_ptr<DiskFile> OpenForAppend(std::string_view cp437_name,
                                                 Charset charset = Charset::kCp437);
  ~DiskFile() override;

  void Write(std::string_view bytes) override;
  void Flush() override;
  void Close() override;
  /// Closes the file if open and removes it under the path it was opened
  /// with. A failure is ignored.
  void Erase();

 private:
  DiskFile(int fd, std::string host_path, std::string display_name);
  int fd_;
  std::string host_path_;
  std::string display_name_;
  std::string buffer_;
  std::int64_t cut_at_ = -1;  // where the file is cut before the first write
  Charset charset_ = Charset::kCp437;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_FILES_H_
