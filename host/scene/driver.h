// Drivers: small expressions by which channels of some objects set a channel of others, applied
// by evaluate() after the animation. Objects are named; a name finds the first object of that
// name in the document (tree pre-order), so a scene merged twice drives its first copy.
#pragma once

#include <string>
#include <vector>

namespace hexaform::scene {

// How the inputs give the raw value r:
//   Linear   r = input[0]
//   Equals   r = (input[0] == equals) ? then : otherwise
//   Product  r = product of input[i] ^ power[i]
// Each target then receives scale * r + offset.
enum class DriverKind { Linear, Equals, Product };

struct DriverInput {
  std::string object;   // empty: the target object itself
  std::string channel;  // a channel name, see channels.h (user data: "userData.NAME")
  double power = 1;     // Product only
  bool operator==(const DriverInput&) const = default;
};

struct DriverTarget {
  std::string object;
  std::string channel;
  double scale = 1;
  double offset = 0;
  bool operator==(const DriverTarget&) const = default;
};

struct Driver {
  DriverKind kind = DriverKind::Linear;
  std::vector<DriverInput> inputs;  // Linear and Equals use exactly one
  std::vector<DriverTarget> targets;
  double equals = 0, then = 1, otherwise = 0;  // Equals only
  bool operator==(const Driver&) const = default;
};

}  // namespace hexaform::scene
