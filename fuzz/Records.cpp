// What the game keeps on the device: the settings file, and the records and counters within it.

#include "Fuzzer.h"
#include "TrialStage.h"
#include "app/datas/Config.h"
#include "app/gex/ExBase64.h"
#include "platform/stores/FileKeyValueStore.h"
#include "platform/stores/MemoryCredentialStore.h"

namespace fuzz {
namespace {

using app::LoginRecord;
using Values = platform::MemoryKeyValueStore::Values;

void readAndSave(const Values& values) {
  static TrialStage stage;
  platform::MemoryKeyValueStore store(values);
  platform::MemoryCredentialStore credentials;
  app::Config config(stage.assets(), store, credentials);

  if (const auto record = config.readRes<LoginRecord>()) {
    config.saveRes(*record);
    const auto again = config.readRes<LoginRecord>();
    require(again && again->account == record->account && again->password == record->password &&
                again->uid == record->uid,
            "a sign-in record reads as it was saved");
  }
  for (const auto& entry : values) config.raiseCounter(entry.first);
}

}  // namespace

void tryInput(std::string_view input) {
  const std::string encoded = app::ExBase64::encode(input);
  require(app::ExBase64::decode(encoded) == input, "ExBase64 gives back what it was given");

  // As the whole file, as one stored text, and as the record within that.
  if (const auto values = platform::FileKeyValueStore::parse(input)) readAndSave(*values);
  // As a damaged file, from which named values are read back.
  readAndSave(platform::FileKeyValueStore::salvage(input, {std::string(LoginRecord::kKey), "music", "time"}));
  for (const std::string& text : {std::string(input), encoded})
    readAndSave({{std::string(LoginRecord::kKey), text}});
}

}  // namespace fuzz
