#include "hxf_string.h"

#include "hxf_os.h"

String::String() { t_HXFOS->string->Init(&store_); }
String::String(const char* text) : String() { SetText(text, -1, 0); }
String::String(const String& s) : String() { t_HXFOS->string->Copy(&s.store_, &store_); }
String::~String() { t_HXFOS->string->Destroy(&store_); }
String& String::operator=(const String& s) {
  t_HXFOS->string->Copy(&s.store_, &store_);
  return *this;
}
void String::SetText(const char* text, int32 count, int32 encoding) {
  t_HXFOS->string->SetText(&store_, text, count, encoding);
}
int32 String::GetLength() const { return t_HXFOS->string->GetLength(&store_); }
int32 String::GetTextLength(int32 encoding) const {
  return t_HXFOS->string->GetTextLength(&store_, encoding);
}
void String::GetText(char* buf, int32 max, int32 encoding) const {
  t_HXFOS->string->GetText(&store_, buf, max, encoding);
}
