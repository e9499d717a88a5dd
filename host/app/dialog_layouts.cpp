/*
 * Reads the JSON files under res/dialogs of a folder into layouts keyed by their id. readFile
 * checks the size, parses the text and hands the document to a fresh Reader, whose gadget and
 * children call each other down the tree. A layout mistake is thrown as a Fault with its place,
 * and readFile turns it into the error text. The first bad file ends the reading.
 */
#include "dialog_layouts.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hexaform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::uintmax_t kMaxFileSize = 1 << 20;
constexpr int kMaxDepth = 32;
constexpr size_t kMaxGadgets = 4096;

const std::map<std::string, GadgetKind> kKinds = {
    {"group", GadgetKind::Group},       {"static", GadgetKind::Static},
    {"button", GadgetKind::Button},     {"edit", GadgetKind::Edit},
    {"number", GadgetKind::Number},     {"check", GadgetKind::Check},
    {"filename", GadgetKind::Filename}, {"progress", GadgetKind::Progress},
    {"image", GadgetKind::Image}};

// A layout error at a place of the file.
struct Fault {
  std::string place, what;
};

int lineOf(const std::string& text, size_t byte) {
  return 1 + int(std::count(text.begin(), text.begin() + std::min(byte, text.size()), '\n'));
}

// Accepts low up to INT32_MAX. The value is held in 64 bits first, so 2147483648 is refused
// instead of being cut to 32 bits.
int32_t readId(const json& value, const std::string& place, int32_t low) {
  if (!value.is_number_integer()) throw Fault{place, "expected a whole number"};
  const auto n = value.get<int64_t>();
  if (n < low || n > INT32_MAX) throw Fault{place, "out of range"};
  return int32_t(n);
}

struct Reader {
  size_t gadgets = 0;

  GadgetLayout gadget(const json& node, const std::string& place, int depth) {
    // Gadgets directly in the layout's list have depth 1, so 32 levels pass and the 33rd is
    // refused, which bounds the recursion.
    if (depth > kMaxDepth) throw Fault{place, "groups nest too deeply"};
    if (++gadgets > kMaxGadgets) throw Fault{place, "too many gadgets"};
    if (!node.is_object()) throw Fault{place, "expected an object"};
    GadgetLayout g;
    // The kind is looked up before the loop because children is accepted for groups only, and the
    // loop may meet children first.
    auto kind = node.find("kind");
    if (kind == node.end() || !kind->is_string()) throw Fault{place + ".kind", "expected a kind"};
    auto known = kKinds.find(kind->get<std::string>());
    if (known == kKinds.end())
      throw Fault{place + ".kind", "unknown kind '" + kind->get<std::string>() + "'"};
    g.kind = known->second;
    for (const auto& [key, value] : node.items()) {
      const std::string at = place + "." + key;
      if (key == "kind") continue;
      if (key == "id")
        g.id = readId(value, at, 0);
      else if (key == "columns")
        g.columns = readId(value, at, 1);
      else if (key == "text" && value.is_string())
        g.text = value.get<std::string>();
      else if (key == "text")
        g.textId = readId(value, at, 1);
      else if (key == "children" && g.kind == GadgetKind::Group)
        children(value, at, depth, g);
      else
        throw Fault{at, "not a field of a " + kind->get<std::string>()};
    }
    return g;
  }

  void children(const json& list, const std::string& place, int depth, GadgetLayout& group) {
    if (!list.is_array()) throw Fault{place, "expected a list"};
    for (size_t i = 0; i < list.size(); ++i)
      group.children.push_back(gadget(list[i], place + "[" + std::to_string(i) + "]", depth + 1));
  }

  DialogLayout layout(const json& doc) {
    if (!doc.is_object()) throw Fault{"", "expected an object"};
    DialogLayout d;
    auto id = doc.find("id");
    if (id == doc.end()) throw Fault{"id", "missing"};
    d.id = readId(*id, "id", 1);
    if (auto title = doc.find("title"); title != doc.end()) {
      if (!title->is_string()) throw Fault{"title", "expected a text"};
      d.title = title->get<std::string>();
    }
    auto root = doc.find("gadgets");
    if (root == doc.end()) throw Fault{"gadgets", "missing"};
    // The root group is made here and not read from the file, so it does not count toward
    // kMaxGadgets.
    d.root.kind = GadgetKind::Group;
    d.root.id = d.id;
    children(*root, "gadgets", 0, d.root);
    return d;
  }
};

bool readFile(const fs::path& file, DialogLayout& layout, std::string& error) {
  std::error_code ec;
  // On failure file_size answers the largest value of its type, so a file whose size cannot be
  // read is refused here as well.
  if (fs::file_size(file, ec) > kMaxFileSize) {
    error = file.string() + ": larger than a dialog layout can be";
    return false;
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  json doc;
  try {
    doc = json::parse(content);
  } catch (const json::parse_error& e) {
    error = file.string() + ":" + std::to_string(lineOf(content, e.byte)) + ": not valid JSON";
    return false;
  }
  // Only Fault is caught: the reader checks the type of each value before taking it, so the JSON
  // library's type errors do not arise.
  try {
    layout = Reader{}.layout(doc);
  } catch (const Fault& f) {
    error = file.string() + ": " + (f.place.empty() ? "" : f.place + ": ") + f.what;
    return false;
  }
  return true;
}

}  // namespace

bool readDialogLayouts(const fs::path& folder, std::map<int32_t, DialogLayout>& out,
                       std::string& error) {
  std::error_code ec;
  std::vector<fs::path> files;
  // With ec a missing folder gives an empty iteration instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder / "res" / "dialogs", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the file blamed for a duplicate id the same on
  // each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    DialogLayout layout;
    if (!readFile(file, layout, error)) return false;
    // When this returns false, out keeps the layouts of the files read before.
    if (out.count(layout.id)) {
      error = file.string() + ": id: dialog " + std::to_string(layout.id) + " is defined twice";
      return false;
    }
    out.emplace(layout.id, std::move(layout));
  }
  return true;
}

}  // namespace hexaform
