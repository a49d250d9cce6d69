/* A plug-in library for the plug-in table's tests: exports the entry "ScenDraw" only.
   It answers 1000 + code and remembers the last subject and code it was called with. */
static void* lastSubject = 0;
static int lastCode = -1;

int ScenDraw(void* context, void* subject, int code) {
  (void)context;
  lastSubject = subject;
  lastCode = code;
  return 1000 + code;
}

int stubLastCode(void) { return lastCode; }
void* stubLastSubject(void) { return lastSubject; }
