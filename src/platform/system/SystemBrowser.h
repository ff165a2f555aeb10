// Opens web addresses in the desktop's browser, without a shell.
#pragma once

#include <string>
#include <utility>

#include "engine/ports/System.h"

namespace platform {

class SystemBrowser final : public engine::Browser {
public:
  /// `opener` is the program that is given the address as its one argument.
  explicit SystemBrowser(std::string opener = "xdg-open") : opener_(std::move(opener)) {}

  void open(const std::string& url) override;

private:
  std::string opener_;
};

}  // namespace platform
