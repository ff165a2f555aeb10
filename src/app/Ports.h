// Everything that the game is handed at its start: the ports to the machine, and the settings.
#pragma once

#include <string>

#include "engine/ports/AssetStore.h"
#include "engine/ports/Host.h"
#include "engine/ports/HttpClient.h"
#include "engine/ports/Mixer.h"
#include "engine/ports/Renderer.h"
#include "engine/ports/Stores.h"
#include "engine/ports/System.h"

namespace app {

/// All of them must outlive the application object.
struct Ports {
  engine::Renderer& renderer;
  engine::AssetStore& assets;
  engine::Mixer& mixer;
  engine::HttpClient& http;
  engine::KeyValueStore& store;
  engine::CredentialStore& credentials;
  engine::Browser& browser;
  engine::Clock& clock;
  engine::Random& random;
  engine::Host* host = nullptr;  ///< With a host the game takes its phone paths.
};

struct Settings {
  /// The login server serves the updates too, unless they have an address of their own.
  static Settings forServers(const std::string& loginUrl, const std::string& updateUrl) {
    return {loginUrl, updateUrl.empty() ? loginUrl : updateUrl};
  }

  std::string mLoginUrl = "http://127.0.0.1:11101/api/";
  std::string mUpdateUrl = "http://127.0.0.1:11301/api/";
  std::string mStorePageUrl = "https://spinhall.example/download";
  std::string mFanPageUrl = "https://spinhall.example/fans";
};

}  // namespace app
