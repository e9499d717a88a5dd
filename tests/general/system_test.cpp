// The system, the application and number formats, as a plug-in asks for them.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "general_probe_fixture.h"

namespace {

namespace fs = std::filesystem;

using SystemTest = GeneralProbeTest;

TEST_F(SystemTest, FixedAnswersOfTheHost) {
  EXPECT_EQ(text("gprobe_line_end"), "\n");
  // These two bytes are the degree sign in UTF-8.
  EXPECT_EQ(text("gprobe_degree_char"), "\xC2\xB0");
  EXPECT_EQ(text("gprobe_percent_char"), "%");
  EXPECT_EQ(call<int32()>("gprobe_default_fps")(), 30);
  EXPECT_EQ(call<int32()>("gprobe_current_os")(), OPERATINGSYSTEM_LINUX);
  // A little-endian machine stores the low byte of 1 first, so the expected answer comes from the
  // machine the test runs on.
  const uint16_t one = 1;
  EXPECT_EQ(call<int32()>("gprobe_byte_order")(),
            *reinterpret_cast<const uint8_t*>(&one) == 1 ? BYTEORDER_INTEL : BYTEORDER_MOTOROLA);
  // The comparison is for equality, so a further flag would fail as well as a missing one.
  EXPECT_EQ(call<int32()>("gprobe_system_info")(), SYSTEMINFO_NOGUI | SYSTEMINFO_COMMANDLINE);
}

TEST_F(SystemTest, LanguageListEndsAfterItsOneDefaultLanguage) {
  auto language = call<Bool(int32, char*, int32, Bool*)>("gprobe_language");
  char extension[16] = {};
  Bool isDefault = false;
  ASSERT_TRUE(language(0, extension, sizeof extension, &isDefault));
  EXPECT_STREQ(extension, "us");
  EXPECT_TRUE(isDefault);
  // A plug-in can walk the list by counting up until the answer is false, so the index after the
  // last language must be refused.
  EXPECT_FALSE(language(1, extension, sizeof extension, &isDefault));
  EXPECT_FALSE(language(-1, extension, sizeof extension, &isDefault));
}

TEST_F(SystemTest, EnvironmentVariablesAreReadNeverRun) {
  // The space and the semicolon would split the text if a shell handled it; it has to come back
  // whole.
  setenv("OCULANE_TEST_VALUE", "a b;c", 1);
  // The variable is cleared first so that one inherited from the surrounding environment cannot
  // turn up.
  unsetenv("OCULANE_TEST_UNSET");
  auto lookup = call<Bool(const char*, char*, int32)>("gprobe_environment");
  char value[64] = {};
  ASSERT_TRUE(lookup("OCULANE_TEST_VALUE", value, sizeof value));
  EXPECT_STREQ(value, "a b;c");
  EXPECT_FALSE(lookup("OCULANE_TEST_UNSET", value, sizeof value));
  EXPECT_STREQ(value, "unchanged") << "a missing variable must leave the caller's text alone";
  EXPECT_FALSE(lookup("", value, sizeof value));
  // A command in place of a name is looked up as a name, and there is no such variable.
  EXPECT_FALSE(lookup("$(touch oculane_env_probe)", value, sizeof value));
  // A shell would have run the touch and left this file in the working directory.
  EXPECT_FALSE(fs::exists("oculane_env_probe"));
}

TEST_F(SystemTest, CommandLineIsTheHostsOwn) {
  const char* argv[] = {"hexaform", "--run", "1024743"};
  host.commandLine().set(3, argv);
  auto arg = call<int32(int32, const char**)>("gprobe_command_line");
  const char* second = nullptr;
  // The call returns the number of arguments, here 3, and hands out the one at the index through
  // the pointer.
  ASSERT_EQ(arg(1, &second), 3);
  EXPECT_STREQ(second, "--run");
  // The pointer starts out non-null, so the null seen afterwards must have been written by the
  // call.
  const char* past = "not null";
  arg(3, &past);
  EXPECT_EQ(past, nullptr);
}

TEST_F(SystemTest, FilesAreIdentifiedByTheirFirstBytes) {
  // Images are known by content alone: JPEG bytes in a .dat file count, and a .png without the
  // signature does not. A scene needs both the .hxf ending and content that starts as JSON, so the
  // same text named scene.json is unknown.
  struct Case {
    const char* name;
    // The TIFF headers contain a zero byte, so those strings are built with an explicit length;
    // without it they would end at the zero.
    std::string bytes;
    int32 kind;
  } cases[] = {
      {"a.png", std::string("\x89PNG\r\n\x1A\n....", 12), IDENTIFYFILE_IMAGE},
      {"a.dat", std::string("\xFF\xD8\xFF\xE0", 4), IDENTIFYFILE_IMAGE},
      {"a.tif", std::string("II*\0rest", 8), IDENTIFYFILE_IMAGE},
      {"a.tif", std::string("MM\0*rest", 8), IDENTIFYFILE_IMAGE},
      {"a.exr", std::string("\x76\x2F\x31\x01", 4), IDENTIFYFILE_IMAGE},
      {"scene.hxf", "  \n{\"version\": 1}", IDENTIFYFILE_SCENE},
      {"scene.json", "{\"version\": 1}", IDENTIFYFILE_UNKNOWN},
      {"scene.hxf", "not json", IDENTIFYFILE_UNKNOWN},
      {"a.png", "PNG but not its signature", IDENTIFYFILE_UNKNOWN},
      {"empty.hxf", "", IDENTIFYFILE_UNKNOWN},
  };
  auto identify = call<int32(const char*, const UChar*, int32)>("gprobe_identify");
  fs::path folder = fs::temp_directory_path() / "oculane_identify";
  fs::create_directories(folder);
  for (const Case& c : cases) {
    // The inner parentheses make a std::string first, since two plain character pointers cannot be
    // added.
    SCOPED_TRACE(c.name + (" " + c.bytes));
    const auto* bytes = reinterpret_cast<const UChar*>(c.bytes.data());
    EXPECT_EQ(identify(c.name, bytes, int32(c.bytes.size())), c.kind) << "from the probe";
    fs::path file = folder / c.name;
    // The stream is closed by the end of the statement, before the file is read. The second a.tif
    // overwrites the first.
    std::ofstream(file, std::ios::binary) << c.bytes;
    // Without bytes from the caller, the host has to open the file itself and must reach the same
    // answer.
    EXPECT_EQ(identify(file.c_str(), nullptr, 0), c.kind) << "from the file";
  }
  EXPECT_EQ(identify((folder / "missing.png").c_str(), nullptr, 0), IDENTIFYFILE_UNKNOWN);
  fs::remove_all(folder);
}

enum { VALUE_LONG = 0, VALUE_REAL = 1, VALUE_TIME = 2 };

TEST_F(SystemTest, NumbersFormatAndReadBack) {
  struct Case {
    int32 kind;
    // Values are in internal units: 0.25 shows as 25%, and half of pi, in radians, as 90 degrees.
    // At most four decimals are shown, so a third becomes 0.3333, and -0.00001 becomes 0 without a
    // minus sign.
    double value;
    int32 format;
    // Frames are seconds times this rate: 1.5 s is 45 frames at 30 and 36 at 24. A rate of 0 falls
    // back to 30, so 2 s shows as 60.
    int32 fps;
    const char* withUnit;
    const char* bare;
    // The type read back follows the format and not the original value: the integer 12 shown as
    // FORMAT_REAL returns as a real.
    int32 readKind;
  } cases[] = {
      {VALUE_LONG, 42, FORMAT_LONG, 0, "42", "42", GEDATA_LONG},
      {VALUE_LONG, -7, FORMAT_LONG, 0, "-7", "-7", GEDATA_LONG},
      {VALUE_REAL, 2.5, FORMAT_REAL, 0, "2.5", "2.5", GEDATA_REAL},
      {VALUE_REAL, 1.0 / 3.0, FORMAT_REAL, 0, "0.3333", "0.3333", GEDATA_REAL},
      {VALUE_REAL, -0.00001, FORMAT_REAL, 0, "0", "0", GEDATA_REAL},
      {VALUE_REAL, 0.25, FORMAT_PERCENT, 0, "25%", "25", GEDATA_REAL},
      {VALUE_REAL, M_PI / 2, FORMAT_DEGREE, 0, "90\xC2\xB0", "90", GEDATA_REAL},
      {VALUE_REAL, 1.5, FORMAT_METER, 0, "1.5 m", "1.5", GEDATA_REAL},
      {VALUE_TIME, 1.5, FORMAT_FRAMES, 30, "45 F", "45", GEDATA_TIME},
      {VALUE_TIME, 1.5, FORMAT_FRAMES, 24, "36 F", "36", GEDATA_TIME},
      {VALUE_TIME, 2.0, FORMAT_FRAMES, 0, "60 F", "60", GEDATA_TIME},
      {VALUE_TIME, 0.125, FORMAT_SECONDS, 30, "0.125 s", "0.125", GEDATA_TIME},
      {VALUE_LONG, 12, FORMAT_REAL, 0, "12", "12", GEDATA_REAL},
  };
  auto format = call<void(int32, double, int32, int32, Bool, char*, int32)>("gprobe_format");
  auto parse = call<int32(const char*, int32, int32, double*)>("gprobe_parse");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withUnit);
    char shown[64] = {};
    format(c.kind, c.value, c.format, c.fps, true, shown, sizeof shown);
    EXPECT_STREQ(shown, c.withUnit);
    format(c.kind, c.value, c.format, c.fps, false, shown, sizeof shown);
    EXPECT_STREQ(shown, c.bare);
    // What was shown reads back as the value, with or without its unit.
    for (const char* typed : {c.withUnit, c.bare}) {
      // No case has the value -1, so a parse that stores nothing fails the comparison below.
      double read = -1;
      EXPECT_EQ(parse(typed, c.format, c.fps, &read), c.readKind) << typed;
      // The tolerance is half a unit of the fourth decimal, the most that rounding can lose:
      // 0.3333 is about 0.000033 away from a third.
      EXPECT_NEAR(read, std::stod(c.bare) == 0 ? 0.0 : c.value, 5e-5) << typed;
    }
  }
}

TEST_F(SystemTest, TextsThatShowNoNumberReadAsNothing) {
  auto parse = call<int32(const char*, int32, int32, double*)>("gprobe_parse");
  // The number has to take up the whole text apart from blanks and one unit. Words such as inf and
  // nan, which the C library's number parser accepts, are refused too.
  for (const char* typed : {"", "  ", "abc", "12abc", "1.5 m m", "inf", "nan", "--1", "45 s"}) {
    SCOPED_TRACE(typed);
    double read = -1;
    // A unit must fit the format: seconds typed into a frames field are refused, not converted.
    int32 format = std::string(typed) == "45 s" ? FORMAT_FRAMES : FORMAT_METER;
    EXPECT_EQ(parse(typed, format, 30, &read), GEDATA_NONE);
  }
  double read = 0;
  EXPECT_EQ(parse(" +3 ", FORMAT_LONG, 0, &read), GEDATA_LONG);
  EXPECT_EQ(read, 3);
  // 1e12 does not fit in 32 bits, and converting such a double to int32 directly is undefined in
  // C++, so the result has to be clamped to the largest int32.
  EXPECT_EQ(parse("1e12", FORMAT_LONG, 0, &read), GEDATA_LONG);
  EXPECT_EQ(read, 2147483647) << "an integer too large saturates";
}

TEST_F(SystemTest, ConcernsTheHostLacksAnswerNeutrallyAndAreJournaled) {
  EXPECT_EQ(call<void*(int32)>("gprobe_insert_create_object")(5140), nullptr);
  EXPECT_EQ(call<int32(const char*)>("gprobe_object_type")("Camera"), 0);
  double rgb[3] = {0.1, 0.2, 0.3};
  EXPECT_FALSE(call<Bool(double*)>("gprobe_choose_color")(rgb));
  EXPECT_EQ(rgb[1], 0.2) << "no pick leaves the colour alone";
  std::vector<std::string> functions;
  // The journal lists the calls in the order they were made, and comparing the whole list also
  // shows that nothing else was reported unavailable.
  for (const auto& e : events("unavailable")) functions.push_back(e.fields["function"]);
  EXPECT_EQ(functions,
            (std::vector<std::string>{"InsertCreateObject", "GetObjectType", "GeChooseColor"}));
}

}  // namespace
