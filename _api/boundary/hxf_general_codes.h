// Codes of the host's messages, message boxes, events and input, as the plug-in and the host
// both read them.
#ifndef HXF_GENERAL_CODES_H
#define HXF_GENERAL_CODES_H

// Message-box styles: the low nibble chooses the buttons (GEMB_YESNO among them), the rest the
// icon.
enum {
  GEMB_OK = 0,
  GEMB_YESNO = 0x04,
  GEMB_BUTTONS = 0x0F,
  GEMB_QUESTION = 0x24,
  GEMB_INFORMATION = 0x30,
};
// The answers of a message box.
enum { GEMB_R_OK = 1, GEMB_R_CANCEL = 2, GEMB_R_YES = 6, GEMB_R_NO = 7 };

enum { EVENT_0 = 0 };

// Input devices, the key code of an input event and the keys the host reports.
enum {
  BFM_INPUT_KEYBOARD = 0x6B657962,  // 'keyb'
  BFM_INPUT_CHANNEL = 0x69706361,   // 'ipca'
  // An input event of a user area: its device, and where the pointer was in the area.
  BFM_INPUT_DEVICE = 0x69646576,  // 'idev'
  BFM_INPUT_MOUSE = 0x6D6F7573,   // 'mous'
  BFM_INPUT_MOUSELEFT = 1,
  BFM_INPUT_X = 0x696E7078,  // 'inpx'
  BFM_INPUT_Y = 0x696E7079,  // 'inpy'
  KEY_ESC = 0xF11B,
};

// The command message (SendCoreMessage) and the keys of its requests and answers.
enum {
  COMMAND_MESSAGE = 0x434D6369,  // 'CMci'
  COMMAND_RUN = 200000023,
  COMMAND_RUN_SUB = 300001036,
  COMMAND_CHECKED = 300000115,
  COMMAND_ENABLED = 200000035,
  COMMAND_NAME = 200000033,
  COMMAND_HELP = 200000234,
  MACHINE_FEATURES = 1733248844,
};

// A command's state: enabled, and shown checked.
enum { COMMAND_STATE_ENABLED = 0x40000000, COMMAND_STATE_CHECKED = 0x20000000 };

#endif
