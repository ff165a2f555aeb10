#include "server/accounts/VersionCheck.h"

#include <array>
#include <charconv>

#include "protocol/SignIn.h"

namespace server {
namespace {

using protocol::CheckVersion;
using protocol::VersionState;

using Version = std::array<int, 3>;

struct Manifest {
  std::string version;

  void fields(auto& field) { field("version", version); }
};

/// Reads "1.4.2"; missing numbers are 0.
std::optional<Version> parseVersion(std::string_view text) {
  Version version{};
  const char* next = text.data();
  const char* end = next + text.size();
  for (int& number : version) {
    const auto [stop, error] = std::from_chars(next, end, number);
    if (error != std::errc{}) return std::nullopt;
    if (stop == end || *stop != '.') break;
    next = stop + 1;
  }
  return version;
}

std::optional<Version> publishedVersion(const std::filesystem::path& resFolder) {
  const auto file = resFolder / "project.manifest";
  if (!std::filesystem::exists(file)) return std::nullopt;
  return parseVersion(protocol::loadRecord<Manifest>(file).version);
}

VersionState compare(std::optional<Version> client, std::optional<Version> published) {
  // An update that cannot be judged could not be carried out either, and would only shut the player out.
  if (!client || !published || *client >= *published) return VersionState::Current;
  // Updates bring data only, and a new first number means that the data needs a new program.
  return client->front() < published->front() ? VersionState::NewPackage : VersionState::AssetUpdate;
}

}  // namespace

VersionCheck::VersionCheck(Hall& hall) {
  hall.router.on<CheckVersion>([&hall](const CheckVersion::Request& request) {
    return CheckVersion::Reply{
        {}, compare(parseVersion(request.version), publishedVersion(hall.options.resFolder))};
  });
}

}  // namespace server
