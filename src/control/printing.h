// Copies and prints that a failing printer does not end the run.
#ifndef TRAVIK_CONTROL_PRINTING_H_
#define TRAVIK_CONTROL_PRINTING_H_

#include <string>
#include <string_view>

#include "loading/post_store.h"

namespace travik {

struct Run;

/// F10 on a post: CopyPost, to the daughter file or, when the daughter is
/// the printer, printed. True when the copy got there and was counted; the
/// post is then no longer marked. A daughter file that fails ends the run
/// (the FileError goes on); a printer that fails does not: the print is
/// given up (see GiveUpFailedPrint) and false comes back, the post not
/// counted.
[[nodiscard]] bool CopyOrPrint(Run& run, const PostView& post, std::string_view progress = {});

/// F8 on a post: HardcopyPost while the copies go to a file; nothing, and
/// true, when the daughter is the printer. False when the printer failed:
/// the print is given up as CopyOrPrint gives it up.
[[nodiscard]] bool Hardcopy(Run& run, const PostView& post);

/// Sends a form feed to the printer, as the summary's question asks; a
/// failure is kept as a failed print. False when the printer failed.
bool PrintFormFeed(Run& run);

/// What row 24 says after a failed print: that it was not printed, and the
/// printer's or the spooler's own words, cut to fit the row.
std::string FailedPrintMessage(const Run& run);

}  // namespace travik

#endif  // TRAVIK_CONTROL_PRINTING_H_
