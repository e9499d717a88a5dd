/* A plug-in that refuses every host table. */
int hxf_main(int action, void* p1, void* p2, void* p3) {
  (void)p1;
  (void)p2;
  (void)p3;
  return action == 1 ? -3 : -1;
}
