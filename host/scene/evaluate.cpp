/*
 * Brings a document to its current time: first each object's tracks are sampled and written to
 * their channels, then the drivers run in list order. Drivers read and write the live objects, so
 * a driver sees the animated values and the results of the drivers and targets before it. A
 * failure adds a line to the problems and the rest goes on.
 */
#include "evaluate.h"

#include <algorithm>
#include <cmath>

#include "channels.h"

namespace hexaform::scene {

namespace {

// (t - a) / (b - a) for a < b, in exact integers as far as they go, so that keys very close in
// time still interpolate.
double fraction(Time t, Time a, Time b) {
  using wide = __int128;
  // The common factor a.den cancels out. For t = 1/2, a = 0/30 and b = 1/1 this gives 30, the line
  // below 60, and the result is 0.5.
  auto num = static_cast<long double>(wide{t.num} * a.den - wide{a.num} * t.den) * b.den;
  auto den = static_cast<long double>(wide{b.num} * a.den - wide{a.num} * b.den) * t.den;
  return static_cast<double>(num / den);
}

}  // namespace

std::optional<double> sample(const Track& track, Time t) {
  const auto& keys = track.keys;
  if (keys.empty()) return std::nullopt;
  // Needs keys sorted by time. It finds the first key later than t, so of several keys at one time
  // the last counts, and a and b below differ in time, which keeps fraction from dividing by zero.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](Time t, const Key& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().value;
  const Key& a = *(next - 1);
  // The earlier key decides how the span up to the next one is filled.
  if (next == keys.end() || a.time == t || a.interpolation == Interpolation::Step) return a.value;
  const Key& b = *next;
  return a.value + fraction(t, a.time, b.time) * (b.value - a.value);
}

namespace {

// The track's channel at t; false when it cannot be set.
bool applyTrack(Object& o, const Track& track, Time t) {
  auto v = sample(track, t);
  // A track without keys has nothing to set and counts as success.
  return !v || setChannel(o, track.channel, *v);
}

void animate(Document& doc, std::vector<std::string>& problems) {
  doc.forEachObject([&](Object& o) {
    for (const Track& track : o.tracks)
      if (!applyTrack(o, track, doc.time))
        problems.push_back(o.name + ": cannot animate " + track.channel);
  });
}

std::optional<double> readInput(const Document& doc, const DriverInput& in, const Object& target,
                                std::vector<std::string>& problems) {
  const Object* source = in.object.empty() ? &target : doc.findObject(in.object);
  auto v = source ? getChannel(*source, in.channel) : std::nullopt;
  if (!v)
    problems.push_back("driver input " + (in.object.empty() ? target.name : in.object) + "." +
                       in.channel + ": not found");
  return v;
}

std::optional<double> rawValue(const Document& doc, const Driver& d, const Object& target,
                               std::vector<std::string>& problems) {
  if (d.inputs.empty()) return std::nullopt;
  if (d.kind == DriverKind::Product) {
    double r = 1;
    for (const DriverInput& in : d.inputs) {
      auto v = readInput(doc, in, target, problems);
      if (!v) return std::nullopt;
      // Inputs 6 and 2 with powers 1 and -1 give 3. A result that is not finite, such as 0 to the
      // power -1, is caught in drive.
      r *= std::pow(*v, in.power);
    }
    return r;
  }
  auto v = readInput(doc, d.inputs.front(), target, problems);
  if (!v || d.kind == DriverKind::Linear) return v;
  return *v == d.equals ? d.then : d.otherwise;
}

void drive(Document& doc, const Driver& d, std::vector<std::string>& problems) {
  for (const DriverTarget& t : d.targets) {
    Object* target = doc.findObject(t.object);
    if (!target) {
      problems.push_back("driver target " + t.object + ": not found");
      continue;
    }
    auto r = rawValue(doc, d, *target, problems);
    // The channel keeps the value it had; readInput has already reported a missing input.
    if (!r) continue;
    const double value = t.scale * *r + t.offset;
    if (!std::isfinite(value))
      problems.push_back("driver target " + t.object + "." + t.channel +
                         ": the result is not a finite number");
    else if (!setChannel(*target, t.channel, value))
      problems.push_back("driver target " + t.object + "." + t.channel + ": cannot set");
  }
}

}  // namespace

bool animateObject(Object& object, Time t) {
  bool all = true;
  // applyTrack stands first so that it still runs for the remaining tracks after one has failed.
  for (const Track& track : object.tracks) all = applyTrack(object, track, t) && all;
  return all;
}

std::vector<std::string> evaluate(Document& doc) {
  std::vector<std::string> problems;
  animate(doc, problems);
  for (const Driver& d : doc.drivers) drive(doc, d, problems);
  return problems;
}

}  // namespace hexaform::scene
