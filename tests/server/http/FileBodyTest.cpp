#include <array>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "server/ServerFixture.h"
#include "server/http/FileBody.h"

namespace server {
namespace {

void write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An update of the baked files while a caller is still reading one must not hand it half of each.
TEST(FileBody, ReadsPiecesOfOneVersionAndEndsWhenTheFileIsReplaced) {
  const auto folder = makeScratchFolder();
  const auto path = folder / "picture.png";
  write(path, "first version");
  const auto body = FileBody::of(path);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->size(), 13);
  std::array<char, 6> piece{};
  EXPECT_EQ(body->read(0, piece), 6);
  EXPECT_EQ(std::string_view(piece.data(), 6), "first ");
  EXPECT_EQ(body->read(12, piece), 1);

  write(folder / "new.png", "other version");
  std::filesystem::rename(folder / "new.png", path);
  EXPECT_FALSE(body->read(6, piece));
  std::filesystem::remove(path);
  EXPECT_FALSE(body->read(6, piece));
  EXPECT_FALSE(FileBody::of(path));
  EXPECT_FALSE(FileBody::of(folder));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server
