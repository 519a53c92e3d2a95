// Whether writing an output would destroy one of the run's inputs: the tools refuse such
// an output before they write anything, whatever name it is given.
#ifndef TARNVALE_OVERWRITE_GUARD_H_
#define TARNVALE_OVERWRITE_GUARD_H_

#include <string>

namespace files {

// Whether `output` names the regular file `input` names: the same path, a symbolic link
// to it, a path through other folders or links, or another name of the same file (a hard
// link), compared by device and inode. An output that does not exist yet is no input's
// name (a file created there cannot be one that is read), nor is an input that does not
// exist; a device or a pipe (an output linked to /dev/null, say) is not written over.
bool WouldWriteOver(const std::string& output, const std::string& input);

}  // namespace files

#endif  // TARNVALE_OVERWRITE_GUARD_H_
