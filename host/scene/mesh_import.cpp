#include "mesh_import.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "disk/whole_file.h"

namespace hexaform::scene {

namespace {

using Triangle = std::array<uint32_t, 3>;

// Each part of the text is read by one task; parts end at line ends.
constexpr size_t kPartBytes = 256u << 10;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Calls `line` for each line of the text, without its end ("\n", "\r\n" or "\r").
template <class LineFn>
void forEachLine(std::string_view text, LineFn&& line) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    const char* stop = at;
    while (stop < end && *stop != '\n' && *stop != '\r') ++stop;
    line(std::string_view(at, size_t(stop - at)));
    at = stop + 1;
  }
}

// The words of a line, up to a comment.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}

  std::optional<std::string_view> next() {
    size_t start = 0;
    while (start < rest_.size() && isBlank(rest_[start])) ++start;
    if (start == rest_.size() || rest_[start] == '#') return std::nullopt;
    size_t stop = start;
    while (stop < rest_.size() && !isBlank(rest_[stop])) ++stop;
    std::string_view word = rest_.substr(start, stop - start);
    rest_.remove_prefix(stop);
    return word;
  }

 private:
  std::string_view rest_;
};

enum class LineKind { Point, Face, Other };

// What a line declares, by its keyword and the blank after it; `words` is left after the
// keyword.
LineKind kindOf(std::string_view line, Words& words) {
  size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  line.remove_prefix(start);
  if (line.size() < 2 || !isBlank(line[1])) return LineKind::Other;
  words = Words(line.substr(2));
  if (line[0] == 'v') return LineKind::Point;
  if (line[0] == 'f') return LineKind::Face;
  return LineKind::Other;
}

// A coordinate; a word that is no number counts as 0, one beyond the range of a double as
// infinite.
double coordinate(std::string_view word) {
  if (!word.empty() && word[0] == '+') word.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec == std::errc::result_out_of_range) return std::strtod(std::string(word).c_str(), nullptr);
  return ec == std::errc() ? value : 0;
}

// The point a face corner ("i", "i/t", "i//n" or "i/t/n") refers to: counted from 1, or back
// from the points read so far when negative. None when there is no such point.
std::optional<uint32_t> cornerPoint(std::string_view word, size_t pointsBefore, size_t points) {
  if (!word.empty() && word[0] == '+') word.remove_prefix(1);
  int64_t index = 0;
  std::from_chars(word.data(), word.data() + word.size(), index);
  const int64_t point = index > 0 ? index - 1 : int64_t(pointsBefore) + index;
  if (index == 0 || point < 0 || point >= int64_t(points)) return std::nullopt;
  return uint32_t(point);
}

// What one part of the text declares.
struct PartCounts {
  size_t points = 0, triangles = 0;
};

PartCounts countPart(std::string_view part) {
  PartCounts counts;
  Words words("");
  forEachLine(part, [&](std::string_view line) {
    const LineKind kind = kindOf(line, words);
    if (kind == LineKind::Point) ++counts.points;
    if (kind != LineKind::Face) return;
    size_t corners = 0;
    while (words.next()) ++corners;
    counts.triangles += std::max<size_t>(corners, 2) - 2;
  });
  return counts;
}

// The parts of the text, each ending just after a line end (the last at the end of the text).
std::vector<std::string_view> partsOf(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    size_t end = std::min(kPartBytes, text.size());
    while (end < text.size() && text[end - 1] != '\n' && text[end - 1] != '\r') ++end;
    parts.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return parts;
}

// Where each part's points and triangles go in the whole mesh.
struct PartPlace {
  std::string_view text;
  size_t firstPoint = 0, firstTriangle = 0;
};

void readPoints(const PartPlace& part, std::vector<Vec3>& points, bool& notFinite) {
  size_t next = part.firstPoint;
  Words words("");
  forEachLine(part.text, [&](std::string_view line) {
    if (kindOf(line, words) != LineKind::Point) return;
    double xyz[3] = {0, 0, 0};
    for (double& c : xyz)
      if (auto word = words.next()) c = coordinate(*word);
    if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
      notFinite = true;
    points[next++] = {xyz[0], xyz[1], xyz[2]};
  });
}

double squaredDistance(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// A face of n corners as n - 2 triangles: a quad split along its shorter diagonal, larger
// faces as a fan around their first corner.
template <class Out>
void triangulate(const std::vector<uint32_t>& c, const std::vector<Vec3>& points, Out&& out) {
  if (c.size() == 4) {
    if (squaredDistance(points[c[2]], points[c[0]]) < squaredDistance(points[c[3]], points[c[1]])) {
      out(Triangle{c[0], c[1], c[2]});
      out(Triangle{c[0], c[2], c[3]});
    } else {
      out(Triangle{c[0], c[1], c[3]});
      out(Triangle{c[1], c[2], c[3]});
    }
    return;
  }
  for (size_t k = 1; k + 1 < c.size(); ++k) out(Triangle{c[0], c[k], c[k + 1]});
}

void readFaces(const PartPlace& part, const std::vector<Vec3>& points,
               std::vector<Triangle>& triangles, bool& missingPoint) {
  size_t pointsBefore = part.firstPoint, next = part.firstTriangle;
  std::vector<uint32_t> corners;
  Words words("");
  forEachLine(part.text, [&](std::string_view line) {
    const LineKind kind = kindOf(line, words);
    if (kind == LineKind::Point) ++pointsBefore;
    if (kind != LineKind::Face) return;
    corners.clear();
    while (auto word = words.next()) {
      const std::optional<uint32_t> point = cornerPoint(*word, pointsBefore, points.size());
      if (!point) {
        missingPoint = true;
        return;
      }
      corners.push_back(*point);
    }
    if (corners.size() < 3) return;  // a face needs three corners: nothing to draw
    triangulate(corners, points, [&](const Triangle& t) { triangles[next++] = t; });
  });
}

// Where each part's points and triangles begin, and the whole mesh's sizes.
std::vector<PartPlace> placeParts(const std::vector<std::string_view>& parts, PartCounts& whole) {
  std::vector<PartCounts> counts(parts.size());
  tbb::parallel_for(size_t(0), parts.size(), [&](size_t i) { counts[i] = countPart(parts[i]); });
  std::vector<PartPlace> places;
  for (size_t i = 0; i < parts.size(); ++i) {
    places.push_back({parts[i], whole.points, whole.triangles});
    whole.points += counts[i].points;
    whole.triangles += counts[i].triangles;
  }
  return places;
}

// True when any part raised its flag.
bool anyOf(const std::vector<char>& flags) {
  return std::find(flags.begin(), flags.end(), char(1)) != flags.end();
}

}  // namespace

bool importObj(const std::filesystem::path& file, Mesh& mesh, std::string& error) {
  disk::FileRead read = disk::readWholeFile(file, kMaxMeshFileBytes);
  if (read.status == disk::FileRead::TooLarge)
    return error = file.string() + ": mesh file too large", false;
  if (read.status == disk::FileRead::Failed)
    return error = "cannot read " + file.string() + ": " + read.reason, false;
  if (!importObjText(read.text, mesh, error)) return error = file.string() + ": " + error, false;
  return true;
}

// Parts of the text are read side by side, in three passes: what each part declares (so that
// nothing is built for a mesh that is refused, and each part knows where its points go and how
// many points come before it for relative indices), then the points, then the faces, which may
// refer to points of any part.
bool importObjText(std::string_view text, Mesh& mesh, std::string& error) {
  if (text.size() > kMaxMeshFileBytes) return error = "mesh file too large", false;
  const std::vector<std::string_view> parts = partsOf(text);
  PartCounts whole;
  const std::vector<PartPlace> places = placeParts(parts, whole);
  if (whole.points > kMaxMeshPoints) return error = "too many points", false;
  if (whole.triangles > kMaxMeshTriangles) return error = "too many triangles", false;

  MeshShape shape;
  shape.points.resize(whole.points);
  std::vector<char> flags(places.size(), 0);
  tbb::parallel_for(size_t(0), places.size(), [&](size_t i) {
    bool notFinite = false;
    readPoints(places[i], shape.points, notFinite);
    flags[i] = notFinite;
  });
  if (anyOf(flags)) return error = "a point is not finite", false;

  shape.triangles.resize(whole.triangles);
  tbb::parallel_for(size_t(0), places.size(), [&](size_t i) {
    bool missingPoint = false;
    readFaces(places[i], shape.points, shape.triangles, missingPoint);
    flags[i] = missingPoint;
  });
  if (anyOf(flags)) return error = "a face refers to a missing point", false;
  mesh.setShape(std::move(shape));
  return true;
}

}  // namespace hexaform::scene
