// The descriptors that a program may open.
#pragma once

#include <sys/resource.h>

namespace programs {

/// Takes all the descriptors that the system lets the program have: the default soft limit is a remnant of
/// select(), which nothing here uses, and a server's callers would soon use it up.
inline void takeAllDescriptors() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace programs
