#include "bake/core/Yaml.h"

#include <algorithm>
#include <optional>
#include <set>

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include "bake/core/Formula.h"

namespace bake {
namespace {

// Stands before and after the number of a formula while YAML is being read. YAML allows no such control
// character in its text, and the reader refuses one, so that no text can be taken for a formula.
constexpr std::string_view kMask = "\x01";

int lineAt(std::string_view text, size_t at) {
  return 1 + int(std::ranges::count(text.substr(0, at), '\n'));
}

// The characters that YAML does not allow: the controls other than tab, line feed and carriage return.
void refuseControls(std::string_view text, std::string_view file) {
  const auto control = std::ranges::find_if(text, [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 0x20 && c != '\t' && c != '\n' && c != '\r') || code == 0x7f;
  });
  if (control == text.end()) return;
  throw Error({file, lineAt(text, size_t(control - text.begin()))},
              fmt::format("the control character U+{:04X}, which YAML does not allow", int(*control)));
}

// Where a quote opens that its line does not close, in text whose formulas are masked. YAML reads on to the
// next quote, however far, and then tells of something else.
std::optional<int> openQuote(std::string_view text) {
  int line = 1;
  for (size_t start = 0; start < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view row = text.substr(start, end - start);
    start = end + 1;
    char before = ' ';  // the last character outside quotes that is not a space
    for (size_t at = 0; at < row.size(); ++at) {
      const char c = row[at];
      if (c == '#' && (at == 0 || row[at - 1] == ' ')) break;
      if ((c == '"' || c == '\'') && std::string_view(" :-[{,?").find(before) != std::string_view::npos) {
        size_t close = at + 1;
        for (; close < row.size(); ++close) {
          // A backslash within double quotes, or a doubled single quote within single ones, takes the next
          // character with it.
          const bool escapes =
              (c == '"' && row[close] == '\\') ||
              (c == '\'' && row[close] == '\'' && close + 1 < row.size() && row[close + 1] == '\'');
          if (escapes)
            ++close;
          else if (row[close] == c)
            break;
        }
        if (close >= row.size()) return line;
        at = close;
        before = c;
        continue;
      }
      if (c != ' ') before = c;
    }
  }
  return std::nullopt;
}

// A tab that indents a line, which YAML takes for part of the text and then for a fault of structure.
std::optional<int> indentingTab(std::string_view text) {
  int line = 1;
  for (size_t start = 0; start < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view row = text.substr(start, end - start);
    start = end + 1;
    const size_t first = row.find_first_not_of(" \t");
    if (row.substr(0, first).find('\t') != std::string_view::npos) return line;
  }
  return std::nullopt;
}

class Reader {
public:
  explicit Reader(const std::string& fileName) : file_(internFileName(fileName)) {}

  Value read(const std::string& text) {
    refuseControls(text, file_);
    const std::string yaml = masked(text);
    try {
      return convert(YAML::Load(yaml), {file_, 1});
    } catch (const YAML::Exception& error) {
      throw explained(yaml, error);
    }
  }

private:
  // The fault in an author's words, at the line that causes it, where that can be told.
  Error explained(std::string_view yaml, const YAML::Exception& error) const {
    const int line = error.mark.line + 1;
    if (const auto opened = openQuote(yaml); opened && *opened <= line)
      return Error({file_, *opened}, "a quote opens here and its line does not close it");
    if (const auto tab = indentingTab(yaml))
      return Error({file_, *tab}, "a tab indents this line; YAML indents with spaces");
    return Error({file_, line}, error.msg);
  }

  // Hides the formulas, whose braces, commas and colons YAML would take for its own.
  std::string masked(std::string_view text) {
    std::string result;
    for (size_t start = text.find("${"); start != text.npos; start = text.find("${")) {
      const size_t end = endOfFormula(text.substr(0, text.find('\n', start)), start);
      if (end == text.npos) {
        result += text.substr(0, start + 2);
        text.remove_prefix(start + 2);
        continue;
      }
      result += fmt::format("{}{}{}{}", text.substr(0, start), kMask, formulas_.size(), kMask);
      formulas_.push_back(text.substr(start, end + 1 - start));
      text.remove_prefix(end + 1);
    }
    return result.append(text);
  }

  std::string unmasked(std::string text) const {
    for (size_t start = text.find(kMask); start != text.npos; start = text.find(kMask, start)) {
      const size_t end = text.find(kMask, start + 1) + kMask.size();
      text.replace(start, end - start, formulas_.at(std::stoul(text.substr(start + kMask.size()))));
    }
    return text;
  }

  Value convert(const YAML::Node& node, Where near) const {
    const Where where{file_, node.Mark().line + 1};
    if (node.IsMap()) return convertMap(node, where);
    if (node.IsSequence()) {
      Value::List items;
      for (const YAML::Node& item : node) items.push_back(convert(item, where));
      return Value(std::move(items), where);
    }
    if (!node.IsScalar()) return Value::null(near);
    const bool quoted = node.Tag() == "!";
    return quoted ? Value(unmasked(node.Scalar()), where) : Value::parse(unmasked(node.Scalar()), where);
  }

  Value convertMap(const YAML::Node& node, Where where) const {
    Value::Map own;
    Value merged;
    std::set<std::string> seen;
    for (const auto& member : node) {
      const Value key = convert(member.first, where);
      const Value value = convert(member.second, key.where());
      if (key.text() == "<<") {
        for (const Value& base : value.isList() ? value.items() : Value::List{value})
          merged = base.overlaidBy(merged);
        continue;
      }
      // Keys with formulas are told apart by what they come to.
      const bool isFixed = key.text().find("${") == std::string::npos;
      if (isFixed && !seen.insert(key.text()).second)
        key.fail(fmt::format("'{}' is written twice", key.text()));
      own.push_back({key, value});
    }
    const Value map(std::move(own), where);
    return merged ? merged.overlaidBy(map) : map;
  }

  std::string_view file_;
  std::vector<std::string_view> formulas_;
};

}  // namespace

Value parseYaml(const std::string& text, const std::string& fileName) {
  return Reader(fileName).read(text);
}

}  // namespace bake
