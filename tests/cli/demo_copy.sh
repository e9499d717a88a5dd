# Sourced by the tests that render the demo: a copy of the demo scene with the mesh it reads, in
# a folder of the test's own, since a scene's relative output path is taken in the scene's folder.
#   copy_demo DEMO-SCENE FOLDER   prints the copy's file name
copy_demo() {
  mkdir -p "$2" && cp "$1" "$2/demo.hxf" && cp "$(dirname "$1")/pyramid.obj" "$2/" &&
    realpath "$2/demo.hxf"
}
