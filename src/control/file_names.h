// The names of the run's two files.
#ifndef TRAVIK_CONTROL_FILE_NAMES_H_
#define TRAVIK_CONTROL_FILE_NAMES_H_

#include <string>

namespace travik {

/// The mother and daughter names as the program holds them: CP437,
/// upper-cased, whole. The daughter is exactly "PRN" when the copies go to
/// the printer. Set by file selection; shown by the messages and the
/// summary.
struct FileNames {
  std::string mother_name;
  std::string daughter_name;
  /// The capture comes from standard input ("-" on the command line), not
  /// from a file of mother_name's name.
  bool mother_on_standard_input = false;
};

}  // namespace travik

#endif  // TRAVIK_CONTROL_FILE_NAMES_H_
