/*
 * Forwards String operations to the host's string table, which works on the store_ embedded in the
 * object. The ordinary constructors have the host initialise that storage first, and the
 * destructor hands it back for destruction. Functions that take their text from a host entry start
 * from storage marked HxfHostBuilt instead and let the entry construct the result in it.
 */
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
String String::IntToString(int32 v) {
  // Init does not run for this value: the entry constructs the text itself, and a default-built
  // String here would be set up twice.
  String result{HxfHostBuilt()};
  t_HXFOS->string->IntToString(v, &result.store_);
  return result;
}
int32 String::GetLength() const { return t_HXFOS->string->GetLength(&store_); }
void String::Insert(int32 pos, const String& s, int32 start, int32 end) {
  t_HXFOS->string->Insert(&store_, pos, &s.store_, start, end);
}
void String::Remove(int32 pos, int32 count) { t_HXFOS->string->Remove(&store_, pos, count); }
Bool String::Find(const String& s, int32* pos, int32 start) const {
  return t_HXFOS->string->Find(&store_, &s.store_, pos, start);
}
String String::SubString(int32 start, int32 count) const {
  String result{HxfHostBuilt()};
  t_HXFOS->string->SubString(&store_, start, count, &result.store_);
  return result;
}
int32 String::Compare(const String& s) const {
  return t_HXFOS->string->Compare(&store_, &s.store_);
}
int32 String::CompareRange(const String& s, int32 count, int32 pos) const {
  return t_HXFOS->string->CompareRange(&store_, &s.store_, count, pos);
}
int32 String::GetTextLength(int32 encoding) const {
  return t_HXFOS->string->GetTextLength(&store_, encoding);
}
void String::GetText(char* buf, int32 max, int32 encoding) const {
  t_HXFOS->string->GetText(&store_, buf, max, encoding);
}

String operator+(const String& a, const String& b) {
  String result(a);
  // With "ab" and "cd" the length is 2, so inserting at 2 gives "abcd"; the work happens on the
  // copy, never on a.
  result.Insert(result.GetLength(), b, -1, -1);
  return result;
}
