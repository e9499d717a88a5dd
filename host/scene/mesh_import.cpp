#include "mesh_import.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <istream>
#include <sstream>
#include <streambuf>

#include "disk/whole_file.h"
#include "excerpt.h"

namespace hexaform::scene {

namespace {

// The parser's messages quote the file; a line of them is enough.
constexpr size_t kParserMessageCharacters = 120;

// The first line of what the parser reports, short and printable.
std::string parserError(const std::string& reported) {
  if (reported.empty()) return "not a mesh";
  return excerpt(std::string_view(reported).substr(0, reported.find('\n')),
                 kParserMessageCharacters);
}

struct ObjCounts {
  size_t points = 0, triangles = 0;
};

// The words of a line after its keyword: the corners of a face.
size_t wordsAfterKeyword(std::string_view line) {
  size_t words = 0;
  for (size_t i = 1; i < line.size(); ++i)
    if (!std::isspace(static_cast<unsigned char>(line[i])) &&
        std::isspace(static_cast<unsigned char>(line[i - 1])))
      ++words;
  return words;
}

// The points and triangles (a face of n corners is n - 2 of them) a text declares, counted in
// one pass before the parser builds anything: the parser's own tables take many times the size
// of the file.
ObjCounts countObj(std::string_view text) {
  ObjCounts counts;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (line.size() < 2 || !std::isspace(static_cast<unsigned char>(line[1]))) continue;
    if (line[0] == 'v') ++counts.points;
    if (line[0] == 'f') counts.triangles += std::max<size_t>(wordsAfterKeyword(line), 2) - 2;
  }
  return counts;
}

// What tinyobj parsed out of one OBJ text.
struct Parsed {
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
  std::string error;
};

// Material libraries the text names are not opened: the scene's materials are its own.
bool parse(std::istream& text, Parsed& parsed) {
  std::istringstream noMaterials;
  tinyobj::MaterialStreamReader materialReader(noMaterials);
  std::vector<tinyobj::material_t> materials;
  std::string warning;
  if (tinyobj::LoadObj(&parsed.attrib, &parsed.shapes, &materials, &warning, &parsed.error, &text,
                       &materialReader, /*triangulate=*/true, /*default_vcols_fallback=*/false))
    return true;
  parsed.error = parserError(parsed.error);
  return false;
}

// The points and triangles parsed; the mesh is left as it was on an error.
bool meshFrom(const Parsed& parsed, Mesh& mesh, std::string& error) {
  const auto& coords = parsed.attrib.vertices;
  size_t pointCount = coords.size() / 3;
  if (pointCount > kMaxMeshPoints) return error = "too many points", false;
  Mesh read;
  read.points.reserve(pointCount);
  for (size_t i = 0; i < pointCount; ++i) {
    Vec3 p{coords[3 * i], coords[3 * i + 1], coords[3 * i + 2]};
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return error = "a point is not finite", false;
    read.points.push_back(p);
  }

  for (const auto& shape : parsed.shapes) {
    const auto& indices = shape.mesh.indices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      std::array<uint32_t, 3> tri{};
      for (size_t k = 0; k < 3; ++k) {
        int v = indices[i + k].vertex_index;
        if (v < 0 || static_cast<size_t>(v) >= pointCount)
          return error = "a face refers to a missing point", false;
        tri[k] = static_cast<uint32_t>(v);
      }
      if (read.triangles.size() == kMaxMeshTriangles) return error = "too many triangles", false;
      read.triangles.push_back(tri);
    }
  }
  mesh.points = std::move(read.points);
  mesh.triangles = std::move(read.triangles);
  return true;
}

// The text as a stream, without a copy of it.
class TextBuffer : public std::streambuf {
 public:
  explicit TextBuffer(std::string_view text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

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

// The text is held once: counted, then parsed through a stream over it.
bool importObjText(std::string_view text, Mesh& mesh, std::string& error) {
  if (text.size() > kMaxMeshFileBytes) return error = "mesh file too large", false;
  const ObjCounts declared = countObj(text);
  if (declared.points > kMaxMeshPoints) return error = "too many points", false;
  if (declared.triangles > kMaxMeshTriangles) return error = "too many triangles", false;
  TextBuffer buffer(text);
  std::istream in(&buffer);
  Parsed parsed;
  if (!parse(in, parsed)) return error = parsed.error, false;
  return meshFrom(parsed, mesh, error);
}

}  // namespace hexaform::scene
