// OpenImageIO's PNG reader leaves a short error text behind when libpng gives up on a cut-off
// file (it leaves through longjmp, past the text's destructor). The leak is the library's; the
// test of damaged files must still see every leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:OpenImageIO_v2_4::ImageInput::geterror\n";
}

// The slow unwinder sees through the libraries' frames, so the suppression finds its function.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
