// The update server's one order: holds a client's asset version against that of the baked resources.
#pragma once

#include "server/frame/Hall.h"

namespace server {

class VersionCheck : public Feature {
public:
  explicit VersionCheck(Hall& hall);
};

}  // namespace server
