// JPEG through libjpeg: colour or grey, quality 95; alpha is never written.
#include <cstdio>
// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "codecs.h"

namespace hexaform::codec {

namespace {

constexpr int kQuality = 95;

// `manager` must stay the first member: libjpeg hands back a pointer to it, which the callbacks
// cast to the whole ErrorExit.
struct ErrorExit {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = "";
  bool cutShort = false;  // libjpeg only warns, and pads the picture with grey
};

// libjpeg requires that error_exit does not return, so the message is saved and control jumps back
// to the setjmp in compress or decompress.
void onError(j_common_ptr info) {
  auto* e = reinterpret_cast<ErrorExit*>(info->err);
  info->err->format_message(info, e->message);
  std::longjmp(e->jump, 1);
}

// Negative levels are libjpeg's warnings. Other messages are dropped here, so nothing is printed.
void onMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
    reinterpret_cast<ErrorExit*>(info->err)->cutShort = true;
}

void installErrors(ErrorExit& e) {
  // Fills in all the default handlers, so the two replacements must come after it.
  jpeg_std_error(&e.manager);
  e.manager.error_exit = onError;
  e.manager.emit_message = onMessage;
}

// Colour components only: the alpha of two- and four-channel pixels stays behind.
int colourChannels(int channels) { return channels <= 2 ? 1 : 3; }

// The caller owns `row` and `buffer`: a longjmp out of libjpeg runs no destructors, so nothing
// that needs cleanup may live in this function.
bool compress(jpeg_compress_struct& c, ErrorExit& e, const PixelsView<std::uint8_t>& pixels,
              unsigned char** buffer, unsigned long* size, std::uint8_t* row) {
  // Set before the first libjpeg call, because creating the compressor can already fail.
  if (setjmp(e.jump)) return false;
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, buffer, size);
  c.image_width = JDIMENSION(pixels.width);
  c.image_height = JDIMENSION(pixels.height);
  c.input_components = colourChannels(pixels.channels);
  c.in_color_space = c.input_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, kQuality, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* p = pixels.row(y);
    // For RGBA with stride 4, pixel 2 is read from bytes 8 to 10 and packed into bytes 6 to 8 of
    // the row.
    for (int x = 0; x < pixels.width; ++x, p += pixels.stride)
      std::memcpy(row + std::size_t(x) * c.input_components, p, std::size_t(c.input_components));
    JSAMPROW rows[] = {row};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  return true;
}

bool decompress(jpeg_decompress_struct& d, ErrorExit& e, std::span<const std::uint8_t> file,
                Decoded& out) {
  if (setjmp(e.jump)) return false;
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
  if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK) return false;
  // Must be chosen between reading the header and starting, since it decides the output components
  // that size the pixels.
  d.out_color_space = d.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&d);
  out.width = int(d.output_width);
  out.height = int(d.output_height);
  out.channels = d.output_components;
  if (!allocatePixels(out)) return true;
  while (d.output_scanline < d.output_height) {
    // Rows are decoded straight into the picture; jpeg_read_scanlines advances output_scanline,
    // which ends the loop.
    JSAMPROW rows[] = {&out.pixels[std::size_t(d.output_scanline) * rowBytes(out)]};
    jpeg_read_scanlines(&d, rows, 1);
  }
  jpeg_finish_decompress(&d);
  // A picture padded after a premature end does not get Ok, and decodeJpeg then discards it.
  if (!e.cutShort) out.status = Decoded::Status::Ok;
  return true;
}

}  // namespace

std::string encodeJpeg(const PixelsView<std::uint8_t>& pixels, Bytes& out) {
  // Zeroed so that the destroy call below is valid even when creation failed. The handlers must be
  // installed before compress creates the object.
  jpeg_compress_struct c{};
  ErrorExit e;
  installErrors(e);
  c.err = &e.manager;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Three bytes a pixel are enough for both RGB and grey rows.
  Bytes row(std::size_t(pixels.width) * 3);
  const bool ok = compress(c, e, pixels, &buffer, &size, row.data());
  jpeg_destroy_compress(&c);
  if (ok) out.assign(buffer, buffer + size);
  // jpeg_mem_dest allocates the buffer with malloc and leaves it to the caller, so it is freed
  // here on success and failure alike.
  std::free(buffer);
  return ok ? "" : std::string("JPEG: ") + e.message;
}

Decoded decodeJpeg(std::span<const std::uint8_t> file) {
  jpeg_decompress_struct d{};
  ErrorExit e;
  installErrors(e);
  d.err = &e.manager;
  Decoded out;
  if (!decompress(d, e, file, out) || out.status != Decoded::Status::Ok) out = Decoded{};
  jpeg_destroy_decompress(&d);
  return out;
}

bool jpegEndsAtItsMarker(std::span<const std::uint8_t> file) {
  // Four bytes are the start and end markers alone. Bytes after the end marker also make the
  // answer false.
  return file.size() >= 4 && file[file.size() - 2] == 0xFF && file[file.size() - 1] == 0xD9;
}

}  // namespace hexaform::codec
