#include "project.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "scene_file.h"

namespace hexaform::scene {

namespace fs = std::filesystem;

namespace {

fs::path normalPath(const fs::path& p) {
  std::error_code ec;
  fs::path absolute = fs::absolute(p, ec);
  return (ec ? p : absolute).lexically_normal();
}

bool occupied(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool inside(const fs::path& folder, const fs::path& file) {
  const fs::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

bool sameContent(const fs::path& a, const fs::path& b) {
  std::error_code ec, ec2;
  if (fs::file_size(a, ec) != fs::file_size(b, ec2) || ec || ec2) return false;
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  return x && y &&
         std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// The files to copy into the project and what was made on the way, so that a failed save
// leaves nothing of itself behind.
class CopyPlan {
 public:
  explicit CopyPlan(fs::path project) : project_(std::move(project)) {}

  // The reference from the project to the existing file source (absolute): where it lies when
  // that is in the project already, otherwise a copy in the project's folder sub.
  std::string referenceTo(const fs::path& source, const fs::path& sub) {
    if (inside(project_, source)) return source.lexically_relative(project_).generic_string();
    if (auto it = chosen_.find(source); it != chosen_.end()) return it->second;
    const fs::path name = freeName(source, sub);
    if (!occupied(project_ / name)) copies_.push_back({source, project_ / name});
    return chosen_[source] = name.generic_string();
  }

  // Makes the project folder and the copies; false with error set at the first failure.
  bool carryOut(std::string& error) {
    if (!makeFolder(project_, error)) return false;
    for (const auto& [from, to] : copies_) {
      if (!makeFolder(to.parent_path(), error)) return false;
      std::error_code ec;
      fs::copy_file(from, to, ec);
      if (ec) {
        error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
        return false;
      }
      made_.push_back(to);
    }
    return true;
  }

  // Removes what carryOut made, latest first.
  void removeMade() {
    std::error_code ec;
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ec);
    made_.clear();
  }

 private:
  // A name in sub for source that no other file holds: "wood.jpg", else "wood-2.jpg", ...
  fs::path freeName(const fs::path& source, const fs::path& sub) {
    fs::path name = sub / source.filename();
    for (int n = 2; taken(name, source); ++n)
      name = sub / (source.stem().string() + "-" + std::to_string(n) + source.extension().string());
    return name;
  }

  bool taken(const fs::path& name, const fs::path& source) const {
    const fs::path target = project_ / name;
    for (const auto& [from, to] : copies_)
      if (to == target) return true;
    return occupied(target) && !sameContent(target, source);
  }

  bool makeFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    if (!fs::create_directory(folder, ec) || ec) {
      error = "cannot make the folder " + folder.string() + ": " + ec.message();
      return false;
    }
    made_.push_back(folder);
    return true;
  }

  struct Copy {
    fs::path from, to;
  };
  fs::path project_;
  std::vector<Copy> copies_;
  std::map<fs::path, std::string> chosen_;
  std::vector<fs::path> made_;
};

// One reference of the document, what it says now and what it will say in the project.
struct Rewrite {
  std::function<void(const std::string&)> write;
  std::string before, after;
};

void planMeshes(Document& doc, CopyPlan& plan, const fs::path& project,
                std::vector<Rewrite>& rewrites, ProjectSave& result) {
  doc.forEachObject([&](Object& o) {
    const std::string reference = o.mesh.source;
    if (reference.empty()) return;
    const fs::path file = normalPath(fs::path(reference).is_absolute() ? fs::path(reference)
                                                                       : doc.folder / reference);
    std::error_code ec;
    std::string after;
    if (fs::is_regular_file(file, ec)) {
      after = plan.referenceTo(file, {});
    } else {
      // Still naming the place it was looked for, now seen from the project.
      result.notFound.push_back(reference);
      after = file.lexically_relative(project).generic_string();
    }
    rewrites.push_back({[&o](const std::string& s) { o.mesh.source = s; }, reference, after});
  });
}

void planTextures(Document& doc, const TextureLookup& findTexture, CopyPlan& plan,
                  std::vector<Rewrite>& rewrites, ProjectSave& result) {
  doc.forEachMaterial([&](NamedSettings& material) {
    for (const auto& [key, value] : material.settings.entries()) {
      const auto* path = std::get_if<FilePath>(&value);
      if (!path || path->text.empty()) continue;
      std::optional<fs::path> file = findTexture(path->text);
      if (!file) {
        result.notFound.push_back(path->text);
        continue;
      }
      Settings& settings = material.settings;
      rewrites.push_back(
          {[&settings, k = key](const std::string& s) { settings.set(k, FilePath{s}); }, path->text,
           plan.referenceTo(normalPath(*file), "tex")});
    }
  });
}

void writeReferences(const std::vector<Rewrite>& rewrites, bool after) {
  for (const Rewrite& r : rewrites) r.write(after ? r.after : r.before);
}

}  // namespace

fs::path projectFolder(const Document& doc) {
  const fs::path folder = normalPath(doc.folder);
  const fs::path scene = fs::path(doc.name).stem();
  return folder.filename() == scene ? folder : folder / scene;
}

bool saveProject(Document& doc, const TextureLookup& findTexture, ProjectSave& result) {
  const fs::path project = projectFolder(doc);
  result.file = project / doc.name;
  if (project != normalPath(doc.folder) && occupied(project)) {
    result.error = project.string() + " exists already and is not the scene's folder";
    return false;
  }
  CopyPlan plan(project);
  std::vector<Rewrite> rewrites;
  planMeshes(doc, plan, project, rewrites, result);
  planTextures(doc, findTexture, plan, rewrites, result);
  if (!plan.carryOut(result.error)) {
    plan.removeMade();
    return false;
  }
  // The references are the project's now: saving from its own folder leaves them as they are.
  const fs::path folder = doc.folder;
  writeReferences(rewrites, true);
  doc.folder = project;
  if (saveScene(doc, result.file, result.error)) return true;
  writeReferences(rewrites, false);
  doc.folder = folder;
  plan.removeMade();
  return false;
}

}  // namespace hexaform::scene
