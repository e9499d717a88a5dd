/* A shared library that is not a plug-in: it has no entry point. */
int not_an_entry(void) { return 0; }
