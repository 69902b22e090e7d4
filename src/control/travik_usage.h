// What travik --help prints: the program, its names and options, and the
// keys of every place, listed from the places' binding tables.
#ifndef TRAVIK_CONTROL_TRAVIK_USAGE_H_
#define TRAVIK_CONTROL_TRAVIK_USAGE_H_

#include <string>

namespace travik {

/// The usage text, in UTF-8 for the terminal it is printed on. Each key
/// of a place's table has a line: its name, the letter beside it, and
/// what it does; rows of the same command are one line.
std::string TravikUsage();

}  // namespace travik

#endif  // TRAVIK_CONTROL_TRAVIK_USAGE_H_
