// The list of everything the server does.
#pragma once

#include <memory>
#include <vector>

#include "server/frame/Hall.h"

namespace server {

std::vector<std::unique_ptr<Feature>> createFeatures(Hall& hall);

}  // namespace server
