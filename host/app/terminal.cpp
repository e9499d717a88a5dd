#include "terminal.h"

#include <poll.h>
#include <unistd.h>

#include "input.h"

namespace hexaform {

namespace {
constexpr unsigned char kEscapeByte = 0x1B;
// The terminal as it was before the keys were read one by one; one reader at a time.
termios savedTerminal{};
std::atomic<bool> terminalRaw{false};
}  // namespace

void TerminalKeys::restoreTerminal() {
  if (terminalRaw.exchange(false)) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
}

void decodeKeys(const unsigned char* bytes, int count, Input& input) {
  for (int i = 0; i < count; ++i) {
    if (bytes[i] != kEscapeByte) {
      input.pressKey(bytes[i]);
      continue;
    }
    if (i + 1 == count) {
      input.pressKey(KEY_ESC);
      continue;
    }
    // An escape sequence: skip to its final byte.
    ++i;
    if (bytes[i] == '[' || bytes[i] == 'O') ++i;
    while (i < count && (bytes[i] < 0x40 || bytes[i] > 0x7E)) ++i;
  }
}

TerminalKeys::TerminalKeys(Input& input) : input_(input) {}

TerminalKeys::~TerminalKeys() { stop(); }

bool TerminalKeys::start() {
  if (running_ || !isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return false;
  termios raw = saved_;
  raw.c_lflag &= ~(ICANON | ECHO);  // keys one by one, unechoed; Ctrl-C still signals
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  savedTerminal = saved_;
  rawMode_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  terminalRaw = rawMode_;
  running_ = true;
  reader_ = std::thread([this] { read(); });
  return true;
}

void TerminalKeys::stop() {
  if (!running_) return;
  running_ = false;
  reader_.join();
  if (rawMode_) restoreTerminal();
  rawMode_ = false;
}

void TerminalKeys::read() {
  unsigned char bytes[64];
  while (running_) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 50) <= 0) continue;
    ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) decodeKeys(bytes, int(n), input_);
  }
}

}  // namespace hexaform
