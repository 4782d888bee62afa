// Writes a whole buffer to a file descriptor, going on after short writes and interruptions.
#pragma once

#include <cstddef>

namespace platform::detail {

// False when not every byte could be written.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace platform::detail
