// One bake: turns res/ and art/ into the folder that the game loads.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "bake/Cache.h"
#include "bake/Catalog.h"
#include "bake/Output.h"
#include "bake/Sheet.h"

namespace bake {

struct Makers {
  std::shared_ptr<const PictureMaker> pictures;
  std::shared_ptr<const FileMaker> fonts;
  std::shared_ptr<const FileMaker> sounds;
};
using MakersFactory = std::function<Makers(const Sources&, const Recipes&)>;

struct BakeOptions {
  std::filesystem::path source;
  std::filesystem::path output;
  std::filesystem::path cache;
  std::filesystem::path trueTypeFont =
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
  std::filesystem::path boldTrueTypeFont =
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf";
  /// Told of every finished job, from the worker that did it: how many are done, of how many.
  std::function<void(size_t done, size_t all)> progress;
};

struct BakeResult {
  std::vector<std::string> errors;
  int filesWritten = 0;
};

class Baker {
public:
  explicit Baker(BakeOptions options);

  BakeResult run(const MakersFactory& makeMakers);

private:
  struct Job {
    Where where;
    std::function<void()> work;
  };

  std::string stampOfSources() const;
  void runJobs();

  void planFiles(const std::vector<Recipe>& recipes, const FileMaker* maker, std::string_view code);
  void planPictures();
  void planParticles(const Catalog& catalog);
  void planDocuments(const Catalog& catalog);
  void planSheets();

  void bakeFile(const std::string& key, const std::function<Files()>& make);
  /// What `make` gives; a fault in the recipe of a file that is one game's own names the game.
  template <class Make>
  auto madeFor(const Recipe& recipe, Make&& make) const;
  void bakePicture(const Recipe& recipe);
  void bakeSheet(const std::string& path, std::vector<SheetMember>& members);
  void bakeDocument(const std::string& path, const Catalog& catalog);
  Files paintFrame(const Recipe& recipe) const;
  void planTrueTypeFont(const std::filesystem::path& source, const std::string& name);
  void writeFrameIndex();
  void writeManifest();

  BakeOptions options_;
  Sources sources_;
  Cache cache_;
  Output output_;
  Errors errors_;
  Recipes recipes_;
  Makers makers_;
  std::map<std::string, std::vector<SheetMember>> sheets_;
  std::map<std::string, int> gamesOfFiles_;
  std::vector<Job> jobs_;
  size_t jobsPlanned_ = 0;
  std::atomic<size_t> jobsDone_ = 0;
};

}  // namespace bake
