// How the program's heap treats large blocks.
#pragma once

namespace hexaform::cli {

// Blocks of a mebibyte and more (pictures, meshes, the ray tracer's structures and what it
// builds them with) are mapped from the system and given back as soon as they are freed. The C
// library would otherwise raise that bound to the largest block freed so far, up to 32 MiB: once
// a mesh file's text is freed, later large blocks come from the heap and stay resident after
// they are freed, about 15 MiB more at the peak of a 1080p render of a mesh.
void giveLargeBlocksBack();

}  // namespace hexaform::cli
