// OpenImageIO's PNG reader leaves a short error text behind when libpng gives up on a cut-off
// file (it leaves through longjmp, past the text's destructor). The leak is the library's; the
// test of damaged files must still see every leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:OpenImageIO_v2_4::ImageInput::geterror\n";
}
