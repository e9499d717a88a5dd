/*
 * Turns a document into the renderer's flat scene, and its times and settings into the values a
 * sequence render takes. renderSceneOf picks the camera from the render view, then addVisible
 * walks the object tree and addObject files each object under its kind with its world matrix, so
 * parents and children end up side by side in world space. Numbers are narrowed from the
 * document's types to float on the way, except mesh points, which stay in the document's own
 * buffers.
 */
#include "render/scene_adapter.h"

#include <functional>

#include "scene/object.h"
#include "scene/render_data.h"

namespace hexaform::render {

namespace {

Vec3 toRender(scene::Vec3 v) { return {float(v.x), float(v.y), float(v.z)}; }
Color toRender(scene::Color c) { return {float(c.r), float(c.g), float(c.b)}; }

Transform toRender(const scene::Matrix& m) {
  return Transform{toRender(m.v1), toRender(m.v2), toRender(m.v3), toRender(m.offset)};
}

Material materialOf(const scene::Material& m) {
  Material out;
  // The renderer has one diffuse colour, so the strength is multiplied in: a channel of 0.5 at
  // strength 0.8 becomes 0.4. The highlight is grey, and shininess keeps its default.
  out.diffuse = toRender(m.color) * float(m.diffuse);
  out.specular = Color{float(m.specular), float(m.specular), float(m.specular)};
  return out;
}

// Scene film offsets are both in image widths; the renderer's vertical one is in heights.
Camera cameraOf(const scene::CameraParams& params, const scene::Matrix& world, int width,
                int height) {
  Camera camera;
  camera.position = toRender(world.offset);
  camera.right = toRender(world.v1);
  camera.up = toRender(world.v2);
  camera.forward = toRender(world.v3);
  camera.focalLength = float(params.focal);
  camera.sensorWidth = float(params.sensorWidth);
  camera.filmOffsetX = float(params.filmOffsetX);
  // At 1920 by 1080 an offset of 0.09 widths becomes 0.16 heights, 172.8 pixels either way. A
  // height of 0 would divide by zero.
  camera.filmOffsetY = height > 0 ? float(params.filmOffsetY * width / height) : 0.0f;
  return camera;
}

// The document's points and triangles are the render's as they are: shared, not copied.
TriangleMesh meshOf(const scene::Mesh& mesh, const Transform& placed, const Material& material) {
  const std::shared_ptr<const scene::MeshShape>& shape = mesh.shape();
  const scene::Surface& surface = shape->surface;
  const bool plain = surface.normals.empty() && surface.materials.empty();
  // Each pointer aims at a part of the shape but shares ownership of the whole, so the shape lives
  // as long as any of them. Converting the same shape again gives the same addresses, which lets
  // sameGeometry answer without comparing points.
  return {placed, material, std::shared_ptr<const Vertices>(shape, &shape->points),
          std::shared_ptr<const Triangles>(shape, &shape->triangles),
          plain ? nullptr : std::shared_ptr<const scene::Surface>(shape, &surface)};
}

// A distant light shines along its +Z: a point light far back along that axis stands for it.
constexpr double kDistantLightRange = 1e7;

void addObject(const scene::Object& object, RenderScene& out) {
  const scene::Matrix world = scene::worldMatrix(object);
  const Transform placed = toRender(world);
  const Material material = materialOf(object.material);
  switch (object.type) {
    case scene::ObjectType::Sphere:
      out.spheres.push_back({placed, material, {0, 0, 0}, float(object.primitive.radius)});
      break;
    case scene::ObjectType::Cube:
      out.boxes.push_back({placed, material, toRender(object.primitive.size)});
      break;
    case scene::ObjectType::Plane:
      out.planes.push_back(
          {placed, material, float(object.primitive.size.x), float(object.primitive.size.z)});
      break;
    case scene::ObjectType::Mesh: {
      out.meshes.push_back(meshOf(object.mesh, placed, material));
      break;
    }
    case scene::ObjectType::Light: {
      const auto& light = object.light;
      // Computed in double and narrowed afterwards. With the light at the origin and its Z axis
      // (0, 0, 1) the point is (0, 0, -1e7), so rays reach a scene near the origin almost
      // parallel.
      scene::Vec3 at = light.kind == scene::LightKind::Distant
                           ? world.offset - kDistantLightRange * world.v3
                           : world.offset;
      out.lights.push_back(
          {toRender(at), toRender(light.color), float(light.intensity), light.shadow});
      break;
    }
    case scene::ObjectType::Null:
    case scene::ObjectType::Camera:
      break;
  }
}

void addVisible(const scene::Object& object, RenderScene& out) {
  // Returns before the children, so an object that is off hides its whole subtree, lights
  // included.
  if (object.renderMode == MODE_OFF) return;
  addObject(object, out);
  for (const auto& child : object.children()) addVisible(*child, out);
}

}  // namespace

RenderScene renderSceneOf(const scene::Document& doc, int width, int height) {
  RenderScene out;
  // Without a render view the camera keeps its defaults. A view with no camera object of its own
  // uses the editor's camera.
  if (const scene::View* view = doc.renderView()) {
    out.camera =
        view->camera
            ? cameraOf(view->camera->camera, scene::worldMatrix(*view->camera), width, height)
            : cameraOf(view->editorCamera, scene::toMatrix(view->editorTransform), width, height);
  }
  for (const auto& object : doc.objects()) addVisible(*object, out);
  return out;
}

DocumentTimes documentTimesOf(const scene::Document& doc) {
  // Filled by position: the order here must match what DocumentTimes expects.
  return {doc.time, doc.minTime, doc.maxTime, doc.loopMinTime, doc.loopMaxTime};
}

SequenceSettings sequenceSettingsOf(const scene::Settings& settings,
                                    const std::filesystem::path& folder) {
  SequenceSettings out;
  out.image.width = settings.getInt(RS_WIDTH);
  out.image.height = settings.getInt(RS_HEIGHT);
  out.range.frameMode = settings.getInt(RS_FRAMEMODE, FRAME_MODE_CURRENT);
  out.range.from = settings.getTime(RS_FRAMEFROM);
  out.range.to = settings.getTime(RS_FRAMETO);
  out.range.fps = settings.getReal(RS_FPS);
  out.range.frameStep = settings.getInt(RS_FRAMESTEP, 1);
  const std::filesystem::path path = settings.getPath(RS_PATH).text;
  // A relative path is taken from the folder: out/a.png in /jobs becomes /jobs/out/a.png. An empty
  // path stays empty, since joining it would yield the folder itself.
  out.outputPath = path.is_relative() && !path.empty() && !folder.empty() ? folder / path : path;
  out.image.samplesPerPixel = settings.getInt(RS_SAMPLES, scene::kDefaultSamples);
  return out;
}

}  // namespace hexaform::render
