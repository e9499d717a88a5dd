/*
 * Keeps a path in storage embedded in the object and has the host work on it through the function
 * tables in t_HXFOS. The default constructor initialises that storage; the constructors that take
 * a text or another path run it first and then let the host fill the path in. Getters that return
 * an object start it with HxfHostBuilt and pass its storage to the host to build. The tables must
 * therefore be set before the first Filename is made and stay set until the last one is destroyed.
 */
#include "hxf_filename.h"

#include "hxf_os.h"

// Built in two steps, the text part first; torn down in reverse.
Filename::Filename() {
  t_HXFOS->string->Init(&store_.text);
  t_HXFOS->filename->Init(&store_);
}
Filename::Filename(const String& s) : Filename() { SetString(s); }
Filename::Filename(const char* text) : Filename() { t_HXFOS->filename->SetCString(&store_, text); }
Filename::Filename(const Filename& f) : Filename() { t_HXFOS->filename->Copy(&f.store_, &store_); }
Filename::~Filename() {
  t_HXFOS->filename->Destroy(&store_);
  t_HXFOS->string->Destroy(&store_.text);
}
Filename& Filename::operator=(const Filename& f) {
  t_HXFOS->filename->Copy(&f.store_, &store_);
  return *this;
}
void Filename::CopyTo(Filename* dst) const { t_HXFOS->filename->Copy(&store_, &dst->store_); }
Bool Filename::Content() const { return t_HXFOS->filename->Content(&store_); }
String Filename::GetString() const {
  // HxfHostBuilt leaves out the usual initialisation because the host call below builds the text
  // in place, so nothing may read result before that call.
  String result{HxfHostBuilt()};
  t_HXFOS->filename->GetString(&store_, result.Store());
  return result;
}
void Filename::SetString(const String& s) { t_HXFOS->filename->SetString(&store_, s.Store()); }
Filename Filename::GetDirectory() const {
  Filename result{HxfHostBuilt()};
  t_HXFOS->filename->GetDirectory(&store_, &result.store_);
  return result;
}
Filename Filename::GetFile() const {
  Filename result{HxfHostBuilt()};
  t_HXFOS->filename->GetFile(&store_, &result.store_);
  return result;
}
// The temporary path from GetFile lives until the end of the expression, long enough for GetString
// to build its result; dir/scene.txt gives scene.txt.
String Filename::GetFileString() const { return GetFile().GetString(); }
void Filename::ClearSuffix() { t_HXFOS->filename->ClearSuffix(&store_); }
void Filename::ClearSuffixComplete() { t_HXFOS->filename->ClearSuffixComplete(&store_); }
void Filename::SetSuffix(const String& suffix) {
  t_HXFOS->filename->SetSuffix(&store_, suffix.Store());
}
Bool Filename::CheckSuffix(const String& suffix) const {
  return t_HXFOS->filename->CheckSuffix(&store_, suffix.Store());
}
void Filename::SetDirectory(const Filename& directory) {
  t_HXFOS->filename->SetDirectory(&store_, &directory.store_);
}
void Filename::SetFile(const Filename& file) { t_HXFOS->filename->SetFile(&store_, &file.store_); }
Filename& Filename::operator+=(const Filename& f) {
  t_HXFOS->filename->Append(&store_, &f.store_);
  return *this;
}
Bool Filename::operator==(const Filename& f) const {
  return t_HXFOS->filename->IsEqual(&store_, &f.store_);
}
Bool Filename::operator!=(const Filename& f) const { return !(*this == f); }

Filename operator+(const Filename& a, const Filename& b) {
  // The append works on a copy because += changes its left side.
  Filename result(a);
  result += b;
  return result;
}

Bool Filename::FileSelect(FILESELECTTYPE type, FILESELECT flags, const String& title,
                          const String& force_suffix) {
  return t_HXFOS->filename->FileSelect(Store(), type, flags, title.Store(), force_suffix.Store());
}
