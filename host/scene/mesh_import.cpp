#include "mesh_import.h"

#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "disk/file_pieces.h"
#include "disk/whole_file.h"

namespace hexaform::scene {

namespace {

using Triangle = std::array<uint32_t, 3>;

// Each part of the text is read by one task: the lines that begin in its kPartBytes.
constexpr size_t kPartBytes = 256u << 10;
// How far past its end a part first reads to find where its last line ends.
constexpr size_t kLineSlack = 4u << 10;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Calls `line` for each line of the text, without its end ("\n", "\r\n" or "\r").
template <class LineFn>
void forEachLine(std::string_view text, LineFn&& line) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    const char* stop = at;
    while (stop < end && !isLineEnd(*stop)) ++stop;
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

// Where the text comes from: memory, or a file read a part at a time by the task that reads
// that part, so that a large file is neither held whole nor read on one thread.
struct TextSource {
  size_t size = 0;
  // The bytes [at, at + length), a file's read into `buffer`; fewer when a file has become
  // shorter since its size was taken.
  std::function<std::string_view(size_t at, size_t length, std::string& buffer)> read;
};

// What one part of the text declares.
struct PartCounts {
  size_t points = 0, triangles = 0;
};

// The lines of one part: where they are in the text, what they declare, and where their points
// and triangles go in the whole mesh.
struct Part {
  size_t start = 0, length = 0;
  PartCounts counts;
  size_t firstPoint = 0, firstTriangle = 0;
};

// How a part read; a file that no longer holds what was counted in it is Changed.
enum class PartRead : char { Fine, Changed, NotFinite, MissingPoint };

// The first line end at or after `from` in `bytes`, or npos.
size_t lineEndFrom(std::string_view bytes, size_t from) {
  for (size_t i = from; i < bytes.size(); ++i)
    if (isLineEnd(bytes[i])) return i;
  return std::string_view::npos;
}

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

// The part of the lines that begin in [from, to), counted. It is read from the byte before
// `from` (a line begins at `from` when that byte ends one) to the first line end at or after
// to - 1, further in growing steps while the last line goes on; a part in which no line begins
// stays empty, so a long line is read whole only by the part it begins in. False when the text
// is shorter than its size.
bool countedPart(const TextSource& source, size_t from, size_t to, std::string& buffer,
                 Part& part) {
  const size_t at = from == 0 ? 0 : from - 1;
  for (size_t slack = kLineSlack;; slack *= 2) {
    const size_t want = std::min(source.size, to + slack) - at;
    const std::string_view bytes = source.read(at, want, buffer);
    if (bytes.size() < want) return false;
    size_t start = 0;
    if (from > 0) {
      const size_t end = lineEndFrom(bytes, 0);
      if (end == std::string_view::npos || at + end + 1 >= to) return part = {to}, true;
      start = at + end + 1;
    }
    size_t stop = source.size;
    if (to < source.size) {
      const size_t end = lineEndFrom(bytes, to - 1 - at);
      if (end == std::string_view::npos && at + bytes.size() < source.size) continue;
      if (end != std::string_view::npos) stop = at + end + 1;
    }
    part = {start, stop - start, countPart(bytes.substr(start - at, stop - start))};
    return true;
  }
}

// A part's text again, as it was counted; false when the text has become shorter.
bool partText(const TextSource& source, const Part& part, std::string& buffer,
              std::string_view& text) {
  text = source.read(part.start, part.length, buffer);
  return text.size() == part.length;
}

PartRead readPoints(std::string_view text, const Part& part, std::vector<Vec3>& points) {
  size_t next = part.firstPoint;
  const size_t end = next + part.counts.points;
  bool notFinite = false, changed = false;
  Words words("");
  forEachLine(text, [&](std::string_view line) {
    if (kindOf(line, words) != LineKind::Point) return;
    if (next == end) {
      changed = true;
      return;
    }
    double xyz[3] = {0, 0, 0};
    for (double& c : xyz)
      if (auto word = words.next()) c = coordinate(*word);
    if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
      notFinite = true;
    points[next++] = {xyz[0], xyz[1], xyz[2]};
  });
  if (changed || next != end) return PartRead::Changed;
  return notFinite ? PartRead::NotFinite : PartRead::Fine;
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

PartRead readFaces(std::string_view text, const Part& part, const std::vector<Vec3>& points,
                   std::vector<Triangle>& triangles) {
  size_t pointsBefore = part.firstPoint, next = part.firstTriangle;
  const size_t end = next + part.counts.triangles;
  bool missingPoint = false, changed = false;
  std::vector<uint32_t> corners;
  Words words("");
  forEachLine(text, [&](std::string_view line) {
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
    triangulate(corners, points, [&](const Triangle& t) {
      if (next < end)
        triangles[next++] = t;
      else
        changed = true;
    });
  });
  // A face cut short at a missing point leaves its triangles uncounted.
  if (missingPoint) return PartRead::MissingPoint;
  return changed || next != end ? PartRead::Changed : PartRead::Fine;
}

// Each part's lines found and counted, and where their points and triangles begin; the whole
// mesh's sizes. Empty with `changed` set when the text is shorter than its size.
std::vector<Part> countedParts(const TextSource& source,
                               tbb::enumerable_thread_specific<std::string>& buffers,
                               PartCounts& whole, bool& changed) {
  std::vector<Part> parts((source.size + kPartBytes - 1) / kPartBytes);
  std::vector<char> complete(parts.size(), 1);
  tbb::parallel_for(size_t(0), parts.size(), [&](size_t i) {
    const size_t from = i * kPartBytes;
    complete[i] = countedPart(source, from, std::min(source.size, from + kPartBytes),
                              buffers.local(), parts[i]);
  });
  changed = std::find(complete.begin(), complete.end(), char(0)) != complete.end();
  for (Part& part : parts) {
    part.firstPoint = whole.points;
    part.firstTriangle = whole.triangles;
    whole.points += part.counts.points;
    whole.triangles += part.counts.triangles;
  }
  return parts;
}

// Reads every part side by side with `read(text, part)`: the first thing that went wrong, by
// the order of `worst`, or Fine.
template <class ReadPart>
PartRead readParts(const TextSource& source, const std::vector<Part>& parts,
                   tbb::enumerable_thread_specific<std::string>& buffers, ReadPart&& read) {
  std::vector<PartRead> results(parts.size(), PartRead::Fine);
  tbb::parallel_for(size_t(0), parts.size(), [&](size_t i) {
    std::string_view text;
    results[i] = partText(source, parts[i], buffers.local(), text) ? read(text, parts[i])
                                                                   : PartRead::Changed;
  });
  for (const PartRead worst : {PartRead::Changed, PartRead::NotFinite, PartRead::MissingPoint})
    if (std::find(results.begin(), results.end(), worst) != results.end()) return worst;
  return PartRead::Fine;
}

const char* problemOf(PartRead read) {
  switch (read) {
    case PartRead::Changed:
      return "the file changed while it was read";
    case PartRead::NotFinite:
      return "a point is not finite";
    case PartRead::MissingPoint:
      return "a face refers to a missing point";
    case PartRead::Fine:
      break;
  }
  return "";
}

// Parts of the text are read side by side, in three passes: what each part declares (so that
// nothing is built for a mesh that is refused, and each part knows where its points go and how
// many points come before it for relative indices), then the points, then the faces, which may
// refer to points of any part.
bool importFrom(const TextSource& source, Mesh& mesh, std::string& error) {
  tbb::enumerable_thread_specific<std::string> buffers;  // a file's parts, each thread's own
  PartCounts whole;
  bool changed = false;
  const std::vector<Part> parts = countedParts(source, buffers, whole, changed);
  if (changed) return error = problemOf(PartRead::Changed), false;
  if (whole.points > kMaxMeshPoints) return error = "too many points", false;
  if (whole.triangles > kMaxMeshTriangles) return error = "too many triangles", false;

  MeshShape shape;
  // The triangles are made beside the points and their reading: memory the process has not
  // used before costs about as much to make as the points cost to read.
  tbb::task_group making;
  making.run([&] { shape.triangles.resize(whole.triangles); });
  shape.points.resize(whole.points);
  PartRead read = readParts(source, parts, buffers, [&](std::string_view text, const Part& part) {
    return readPoints(text, part, shape.points);
  });
  making.wait();
  if (read != PartRead::Fine) return error = problemOf(read), false;
  read = readParts(source, parts, buffers, [&](std::string_view text, const Part& part) {
    return readFaces(text, part, shape.points, shape.triangles);
  });
  if (read != PartRead::Fine) return error = problemOf(read), false;
  mesh.setShape(std::move(shape));
  return true;
}

}  // namespace

// A regular file is read in parts by the tasks that read them; a pipe or a device whole.
bool importObj(const std::filesystem::path& file, Mesh& mesh, std::string& error) {
  const disk::FilePieces pieces(file, kMaxMeshFileBytes);
  if (pieces.status() == disk::FilePieces::TooLarge)
    return error = file.string() + ": mesh file too large", false;
  if (pieces.status() == disk::FilePieces::Failed)
    return error = "cannot read " + file.string() + ": " + pieces.reason(), false;
  bool read = false;
  if (pieces.status() == disk::FilePieces::Open) {
    const TextSource source{pieces.size(), [&](size_t at, size_t length, std::string& buffer) {
                              return pieces.read(at, length, buffer);
                            }};
    read = importFrom(source, mesh, error);
  } else {
    const disk::FileRead whole = disk::readWholeFile(file, kMaxMeshFileBytes);
    if (whole.status == disk::FileRead::TooLarge)
      return error = file.string() + ": mesh file too large", false;
    if (whole.status != disk::FileRead::Read)
      return error = "cannot read " + file.string() + ": " + whole.reason, false;
    read = importObjText(whole.text, mesh, error);
  }
  if (!read) return error = file.string() + ": " + error, false;
  return true;
}

bool importObjText(std::string_view text, Mesh& mesh, std::string& error) {
  if (text.size() > kMaxMeshFileBytes) return error = "mesh file too large", false;
  const TextSource source{text.size(), [text](size_t at, size_t length, std::string&) {
                            return text.substr(at, length);
                          }};
  return importFrom(source, mesh, error);
}

}  // namespace hexaform::scene
