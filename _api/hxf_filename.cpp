#include "hxf_filename.h"

#include "hxf_os.h"

// Built in two steps, the text part first; torn down in reverse.
Filename::Filename() {
  t_HXFOS->string->Init(&store_.text);
  t_HXFOS->filename->Init(&store_);
}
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
Filename Filename::GetDirectory() const {
  Filename result;
  t_HXFOS->filename->GetDirectory(&store_, &result.store_);
  return result;
}
