/*
 * Converts between the boundary's string and filename stores and plain bytes, and journals calls
 * the host cannot serve. A null store reads as empty text. fillText assigns to an existing string,
 * while buildText initialises a new one.
 */
#include "general_values.h"

#include "../hosting/host.h"
#include "stores.h"

namespace hexaform::general_group {

std::string bytesOf(const HxfStringStore* text) { return text ? textToBytes(textOf(text)) : ""; }
std::string pathBytesOf(const HxfFilenameStore* name) { return name ? pathOf(name) : ""; }

void fillText(HxfStringStore* fill, const std::string& text) {
  if (fill) textOf(fill) = textFromBytes(text);
}

void buildText(HxfStringStore* result, const std::string& text) {
  initText(result, textFromBytes(text));
}

void recordUnavailable(const char* function) {
  Host::current().journal().record("unavailable", {{"function", function}});
}

}  // namespace hexaform::general_group
