// The terminal while jobs run: keys typed there become keyboard events (Escape as the
// Escape key code); Ctrl-C still signals (see interrupts.h).
#pragma once

#include <termios.h>

#include <atomic>
#include <thread>

namespace hexaform {

class Input;

class TerminalKeys {
 public:
  explicit TerminalKeys(Input& input);
  ~TerminalKeys();  // stops reading and gives the terminal back as it was
  TerminalKeys(const TerminalKeys&) = delete;

  // Starts reading keys when standard input is a terminal; false when it is not.
  bool start();
  void stop();

  // Gives the terminal back as it was, from any thread: for a process that ends at once.
  static void restoreTerminal();

 private:
  void read();

  Input& input_;
  std::atomic<bool> running_{false};
  std::thread reader_;
  termios saved_{};
  bool rawMode_ = false;
};

// Turns the bytes of one read into key codes: a lone Escape byte is the Escape key, escape
// sequences of other keys (arrows and the like) are dropped.
void decodeKeys(const unsigned char* bytes, int count, Input& input);

}  // namespace hexaform
