// The asset store port: the installed "res" folder, kept up to date from the update server.
#pragma once

#include <string>

#include "engine/ports/AssetStore.h"
#include "engine/ports/HttpClient.h"
#include "platform/assets/AssetFolders.h"
#include "platform/assets/HttpAssetUpdater.h"

namespace platform {

/// It must outlive its updaters.
class FolderAssetStore final : public engine::AssetStore {
public:
  /// `updates` is a folder of the store's own, which need not exist; empty, it makes every update fail.
  /// A manifest's relative addresses are resolved against `baseUrl`. `tableNames` tell how the game finds
  /// what its tables name. An update's files are checked by `checkers` where they are given, such as the
  /// renderer's decoders, or else at once.
  FolderAssetStore(std::filesystem::path installed, std::filesystem::path updates, engine::HttpClient& http,
                   std::string baseUrl, std::vector<engine::TableColumn> tableNames,
                   WorkQueue* checkers = nullptr)
      : folders_(std::move(installed), std::move(updates)),
        http_(http),
        baseUrl_(std::move(baseUrl)),
        checkers_(checkers),
        tableNames_(std::move(tableNames)) {}

  std::vector<std::filesystem::path> roots() const override { return folders_.roots(); }
  std::unique_ptr<engine::AssetUpdater> createUpdater() override {
    return std::make_unique<HttpAssetUpdater>(folders_, http_, baseUrl_, tableNames_, checkers_);
  }
  bool setAsideUpdate() override { return folders_.setAside(); }

private:
  AssetFolders folders_;
  engine::HttpClient& http_;
  std::string baseUrl_;
  WorkQueue* checkers_;
  std::vector<engine::TableColumn> tableNames_;
};

}  // namespace platform
