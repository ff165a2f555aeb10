// All that surrounds a driven game and outlasts its restarts: the machine's ports, the server and the line to
// it.
#pragma once

#include <memory>
#include <optional>

#include "app/Ports.h"
#include "drive/Driver.h"
#include "drive/Recorders.h"
#include "platform/assets/FolderAssetStore.h"
#include "platform/host/StandInHost.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/stores/MemoryCredentialStore.h"
#include "platform/system/SeededRandom.h"
#include "platform/video/OffscreenRenderer.h"
#include "server/LocalServer.h"

namespace drive {

struct Driver::Device {
  explicit Device(Options chosen);
  ~Device();

  app::Ports ports();
  engine::HttpResponse answer(const engine::HttpRequest& request);

  // Declared before the members that read it: the transcript takes its stream and the random
  // source its seed from here, and members are initialised in order of declaration.
  Options options;
  std::unique_ptr<engine::KeyValueStore> store;
  VirtualClock clock;
  Transcript transcript{clock, options.out, options.keepTranscript};
  // Null when there is no local server; Driver::server() throws then.
  std::unique_ptr<server::LocalServer> server;
  std::unique_ptr<platform::CurlHttpClient> outside;
  app::Settings settings;
  // The callback holds this Device's address, so the Device must not move; Driver keeps it behind
  // a unique_ptr. The Line also keeps references to the clock and the transcript, both declared
  // above.
  Line line{[this](const engine::HttpRequest& request) { return answer(request); }, clock, transcript};
  platform::FolderAssetStore assets;
  platform::OffscreenRenderer renderer;
  platform::MemoryCredentialStore credentials;
  platform::SeededRandom random{options.seed};
  RecordingMixer mixer{transcript};
  RecordingBrowser browser{transcript};
  platform::StandInHost phone;
  RecordingHost host{transcript, phone};
};

}  // namespace drive
