/*
 * Hands samples to an outside speech recogniser and returns what it prints. The constructor writes
 * two grammars and one dictionary into a temporary folder, `hear` puts the sound beside them and
 * runs the program on it, and the destructor removes the folder. The grammars, the dictionary and
 * the list of calls take their words from `numbers`, so that they agree. Each hearing overwrites
 * the same wave file, so hearings on one object must follow one another.
 */
#include "support/Recogniser.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

namespace support {
namespace {

// One public rule holds all the choices: for "zero" and "one" it ends in `double zero | red |
// black | zero | one;`.
std::string grammar(const std::vector<std::string>& numbers) {
  std::string rule = "#JSGF V1.0;\ngrammar calls;\npublic <call> = double zero | red | black";
  for (const std::string& number : numbers) rule += " | " + number;
  return rule + ";\n";
}

void writeWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  std::ofstream file(path, std::ios::binary);
  const auto put = [&file](std::uint32_t value, int size) {
    // Lowest byte first, as the format demands: 16 in four bytes goes out as 10 00 00 00.
    for (int i = 0; i < size; ++i) file.put(static_cast<char>(value >> (8 * i) & 0xff));
  };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  file << "RIFF";
  // This size counts what follows it, the other 36 bytes of header and the samples: 236 for 100
  // samples.
  put(36 + bytes, 4);
  file << "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // Whole numbers.
  put(1, 2);  // One channel.
  put(Recogniser::kRate, 4);
  // Bytes per second, then bytes per sample, then bits per sample; all three must agree with the
  // 16-bit samples written below.
  put(2 * Recogniser::kRate, 4);
  put(2, 2);
  put(16, 2);
  file << "data";
  put(bytes, 4);
  for (const std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
}

// The words of the grammars alone, from the whole dictionary, which takes long to read.
void writeDictionary(const std::filesystem::path& path, const std::vector<std::string>& numbers) {
  std::set<std::string> words{"double", "red", "black"};
  for (const std::string& number : numbers) {
    std::istringstream parts(number);
    // A number such as "twenty one" is looked up as two words, and the set keeps each word once.
    for (std::string word; parts >> word;) words.insert(word);
  }
  std::ifstream whole(std::string(SPINHALL_SPEECH_MODEL) + "/cmudict-en-us.dict");
  std::ofstream dictionary(path);
  for (std::string line; std::getline(whole, line);) {
    // Cutting at the bracket too keeps further pronunciations, so a line for `red(2)` is taken
    // along with the one for `red`.
    const std::string word = line.substr(0, line.find_first_of(" ("));
    if (words.contains(word)) dictionary << line << '\n';
  }
}

}  // namespace

Recogniser::Recogniser()
    : folder_(std::filesystem::temp_directory_path() /
              fmt::format("spinhall-calls-{}", std::random_device{}())) {
  std::filesystem::create_directories(folder_);
  std::ofstream(folder_ / "calls.gram") << grammar(numbers(37));
  std::ofstream(folder_ / "numbers.gram") << grammar(numbers(100));
  // One dictionary serves both grammars, since the words up to 99 include those up to 36.
  writeDictionary(folder_ / "calls.dict", numbers(100));
}

Recogniser::~Recogniser() {
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> Recogniser::numbers(std::size_t count) {
  const std::vector<std::string> units{"zero",    "one",     "two",       "three",    "four",
                                       "five",    "six",     "seven",     "eight",    "nine",
                                       "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                       "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  std::vector<std::string> words = units;
  for (const std::string tens :
       {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"}) {
    // Stops at `count`: for 37 the last word added is "thirty six", and the later tens add none.
    for (int unit = 0; unit < 10 && words.size() < count; ++unit) {
      words.push_back(unit == 0 ? tens : tens + " " + units[static_cast<std::size_t>(unit)]);
    }
  }
  // Cuts the list where `count` is under twenty; one over 100 still gives 100 words.
  words.resize(std::min(words.size(), count));
  return words;
}

std::vector<Recogniser::Call> Recogniser::calls() {
  std::vector<Call> calls;
  const std::vector<std::string> words = numbers(37);
  // The place in the list is the number itself, so "seven" is paired with 7.mp3.
  for (std::size_t number = 0; number < words.size(); ++number)
    calls.push_back({words[number], fmt::format("{}.mp3", number)});
  calls.push_back({"double zero", "00.mp3"});
  calls.push_back({"red", "Red.mp3"});
  calls.push_back({"black", "Black.mp3"});
  return calls;
}

std::string Recogniser::hear(const std::vector<std::int16_t>& samples, Grammar grammar) const {
  const std::filesystem::path wave = folder_ / "call.wav";
  writeWave(wave, samples);
  const std::string model = SPINHALL_SPEECH_MODEL;
  const std::string command =
      fmt::format("{} -infile {} -hmm {}/en-us -dict {} -jsgf {} -samprate {} 2>/dev/null",
                  SPINHALL_RECOGNISER, wave.string(), model, (folder_ / "calls.dict").string(),
                  (folder_ / (grammar == Grammar::Calls ? "calls.gram" : "numbers.gram")).string(), kRate);
  const std::unique_ptr<FILE, decltype(&pclose)> output(popen(command.c_str(), "r"), pclose);
  if (!output) throw std::runtime_error("cannot run the recogniser");
  std::string heard;
  // The character is held as an int so that EOF stays distinct from every byte. Only line ends at
  // the very end are removed afterwards; those between utterances stay.
  for (int c = 0; (c = std::fgetc(output.get())) != EOF;) heard += static_cast<char>(c);
  while (!heard.empty() && heard.back() == '\n') heard.pop_back();
  return heard;
}

}  // namespace support
