// A source folder to bake in a test, with a painter that fills a box inside a clear margin.
#pragma once

#include <atomic>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bake/Baker.h"
#include "bake/core/Disk.h"

namespace bake {

// Counts its calls, so that a test can tell whether a bake painted anything. The count is mutable
// because paint() is const, and atomic so that calls from several threads are all counted.
class BoxPainter : public PictureMaker {
public:
  Image paint(const Recipe& recipe) const override {
    ++paintings;
    recipe.params.checkKeys({"size", "margin", "red"});
    const auto size = recipe.params.required("size").numbers(2);
    const int margin = recipe.params["margin"].integerOr(0);
    const auto red = uint8_t(recipe.params["red"].integerOr(255));
    Image image{int(size[0]), int(size[1])};
    // Size [10, 10] with margin 2 fills pixels 2 to 7 each way; a margin of half the size or more
    // fills none.
    for (int y = margin; y < image.height - margin; ++y) {
      for (int x = margin; x < image.width - margin; ++x) {
        image.at(x, y)[0] = red;
        image.at(x, y)[3] = 255;
      }
    }
    return image;
  }

  mutable std::atomic<int> paintings = 0;
};

class Workshop : public testing::Test {
protected:
  Workshop() {
    std::filesystem::remove_all(folder);
    write("res/project.yaml", "version: 1.2.3");
  }
  ~Workshop() override { std::filesystem::remove_all(folder); }

  void write(const std::string& path, const std::string& text) const { writeFile(folder / path, text); }

  // The count starts again with each bake, but the cache folder is the same whatever the output,
  // so a second bake in a test meets the cache of the first.
  BakeResult bake(const std::string& output = "out", std::function<void(size_t, size_t)> progress = {}) {
    painter->paintings = 0;
    BakeOptions options{folder, folder / output, folder / "cache"};
    options.progress = std::move(progress);
    return Baker(options).run([this](auto&, auto&) { return Makers{painter}; });
  }

  // Looks only in the default output folder. A missing file gives empty text, on which bakedJson()
  // throws.
  std::string baked(const std::string& path) const { return readFile(folder / "out" / path).value_or(""); }
  nlohmann::json bakedJson(const std::string& path) const { return nlohmann::json::parse(baked(path)); }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("spinhall-bake-" + std::to_string(getpid()));
  const std::shared_ptr<BoxPainter> painter = std::make_shared<BoxPainter>();
};

}  // namespace bake
