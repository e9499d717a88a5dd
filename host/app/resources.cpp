/*
 * Loads a folder's string table and dialog layouts into a set and lends them out by pointer. Load
 * and reload both read into a set of their own first and touch shared state only once everything
 * has parsed, so a fault leaves nothing half changed. A reload then works on the existing map
 * nodes, which keeps lent texts at their addresses.
 */
#include "resources.h"

#include <fstream>
#include <sstream>

namespace hexaform {

namespace fs = std::filesystem;

namespace {
const char* kStringTable = "res/strings.str";

// Reads "TEXT" with the escapes \" \\ \n \t from the start of rest; false on a fault.
bool readQuoted(std::string_view rest, std::string& text, std::string& fault) {
  if (rest.empty() || rest.front() != '"') {
    fault = "expected a text in double quotes";
    return false;
  }
  for (size_t i = 1; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '"') {
      // Only blanks and a carriage return may follow the closing quote, so files with CRLF line
      // ends pass, while a comment behind the text is a fault.
      for (size_t k = i + 1; k < rest.size(); ++k)
        if (rest[k] != ' ' && rest[k] != '\t' && rest[k] != '\r') {
          fault = "unexpected characters after the closing quote";
          return false;
        }
      return true;
    }
    if (c != '\\') {
      text.push_back(c);
      continue;
    }
    // A backslash at the very end escapes nothing; leaving the loop reports the missing quote.
    if (++i == rest.size()) break;
    switch (rest[i]) {
      case '"':
        text.push_back('"');
        break;
      case '\\':
        text.push_back('\\');
        break;
      case 'n':
        text.push_back('\n');
        break;
      case 't':
        text.push_back('\t');
        break;
      default:
        fault = std::string("unknown escape \\") + rest[i];
        return false;
    }
  }
  fault = "the text has no closing quote";
  return false;
}
}  // namespace

bool readStringTable(const fs::path& file, std::map<int32_t, std::string>& out,
                     std::string& error) {
  // Entries go into out as their lines are read, so after a fault it holds those of the lines
  // before.
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& what) {
      error = file.string() + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line.compare(start, 2, "//") == 0) continue;
    size_t end = start;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    if (end == start) return fail("expected a string identifier");
    // Nine digits reach 999999999 at most, which fits int32_t, so stoi cannot throw. Leading zeros
    // count as digits too.
    if (end - start > 9) return fail("the identifier is too large");
    int32_t id = std::stoi(line.substr(start, end - start));
    size_t quote = line.find_first_not_of(" \t", end);
    // A text right behind the number, as in 12"Text", is refused here. When the line ends after
    // the number, quote is npos and readQuoted gets an empty text to complain about.
    if (quote == end) return fail("expected a space after the identifier");
    std::string text, fault;
    if (!readQuoted(quote == std::string::npos ? "" : std::string_view(line).substr(quote), text,
                    fault))
      return fail(fault);
    if (!out.emplace(id, text).second)
      return fail("string " + std::to_string(id) + " is defined twice");
  }
  return true;
}

Resources::Resources() = default;
Resources::~Resources() = default;

namespace {
bool readSet(const fs::path& folder, ResourceSet& set, std::string& error) {
  std::map<int32_t, std::string> texts;
  if (!readStringTable(folder / kStringTable, texts, error)) return false;
  if (!readDialogLayouts(folder, set.dialogs, error)) return false;
  set.folder = folder;
  for (auto& [id, text] : texts) set.strings[id] = textFromBytes(text);
  return true;
}
}  // namespace

ResourceSet* Resources::load(const fs::path& folder, std::string& error) {
  auto set = std::make_unique<ResourceSet>();
  if (!readSet(folder, *set, error)) return nullptr;
  std::lock_guard lock(mutex_);
  // The map of live sets holds pointers, so the address handed out stays the same while other sets
  // come and go.
  return live_.insert(std::move(set)).first->get();
}

bool Resources::reload(ResourceSet* set, const fs::path& folder, std::string& error) {
  ResourceSet fresh;
  // isLive takes the lock itself, so it has to run before the lock below; the files are read
  // outside it as well.
  if (!isLive(set) || !readSet(folder, fresh, error)) return false;
  std::lock_guard lock(mutex_);
  std::swap(set->folder, fresh.folder);
  // Layouts are exchanged as a whole, unlike strings: a pointer from dialog does not outlast a
  // reload.
  std::swap(set->dialogs, fresh.dialogs);
  // Each string keeps its place, so that what plug-ins were lent of it reads the new text (and
  // no new store is lent for it); one the new table lacks is kept, unlisted, with its text.
  for (auto it = set->strings.begin(); it != set->strings.end();) {
    auto found = fresh.strings.find(it->first);
    if (found == fresh.strings.end()) {
      // it moves on before its node is taken out, as extract would leave it invalid. The node
      // keeps its text at the same address.
      set->retired.push_back(set->strings.extract(it++));
      continue;
    }
    it->second = std::move(found->second);
    fresh.strings.erase(found);
    ++it;
  }
  // Only new identifiers are left in fresh by now. With 1 and 2 before and 2 and 3 in the file, 1
  // is retired, 2 has its new text and 3 joins here.
  set->strings.merge(fresh.strings);
  return true;
}

void Resources::free(ResourceSet* set) {
  std::lock_guard lock(mutex_);
  // The owners are unique pointers, which a plain pointer cannot look up, hence the walk. A set
  // not in the list, the global one included, is left alone.
  for (auto it = live_.begin(); it != live_.end(); ++it)
    if (it->get() == set) {
      live_.erase(it);
      return;
    }
}

bool Resources::isLive(const ResourceSet* set) const {
  std::lock_guard lock(mutex_);
  // The global set is not in live_, yet it counts as live so that it can be reloaded.
  if (set == &global_) return true;
  for (const auto& s : live_)
    if (s.get() == set) return true;
  return false;
}

const Text* Resources::string(const ResourceSet* set, int32_t id) const {
  auto it = set->strings.find(id);
  return it == set->strings.end() ? nullptr : &it->second;
}

const DialogLayout* Resources::dialog(const ResourceSet* set, int32_t id) const {
  auto it = set->dialogs.find(id);
  return it == set->dialogs.end() ? nullptr : &it->second;
}

int64_t Resources::liveSets() const {
  std::lock_guard lock(mutex_);
  return int64_t(live_.size());
}

}  // namespace hexaform
