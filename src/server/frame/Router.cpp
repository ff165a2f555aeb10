#include "server/frame/Router.h"

#include <stdexcept>

#include <fmt/core.h>

namespace server {

const Router::Route* Router::find(std::string_view path) const {
  const auto found = routes_.find(path);
  return found == routes_.end() ? nullptr : &found->second;
}

void Router::add(Door door, std::string_view order, Route route) {
  const std::string path = fmt::format("/{}/{}", door, order);
  if (!routes_.emplace(path, std::move(route)).second) throw std::logic_error(path + " has two handlers");
}

}  // namespace server
