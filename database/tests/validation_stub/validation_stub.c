/* A validation library for the validation table's tests: the draw entry "ValDraw" records
   each call (context, owner, data, mode); the notify entry "ValNotify" records its last call
   and answers the code. Built without STUB_NO_NOTIFY it exports both; with it, draw only. */
#define STUB_MAX_CALLS 64

static int drawCount = 0;
static void* drawContext[STUB_MAX_CALLS];
static void* drawOwner[STUB_MAX_CALLS];
static void* drawData[STUB_MAX_CALLS];
static int drawMode[STUB_MAX_CALLS];
static int notifyCount = 0;
static int notifyCode = -1;
static void* notifyOwner = 0;
static void* notifyData = 0;

int ValDraw(void* context, void* owner, void* data, int mode) {
  if (drawCount < STUB_MAX_CALLS) {
    drawContext[drawCount] = context;
    drawOwner[drawCount] = owner;
    drawData[drawCount] = data;
    drawMode[drawCount] = mode;
  }
  drawCount++;
  return 0;
}

#ifndef STUB_NO_NOTIFY
int ValNotify(int code, void* owner, void* data, int extra) {
  (void)extra;
  notifyCount++;
  notifyCode = code;
  notifyOwner = owner;
  notifyData = data;
  return code;
}
#endif

void stubReset(void) {
  drawCount = 0;
  notifyCount = 0;
  notifyCode = -1;
  notifyOwner = 0;
  notifyData = 0;
}
int stubDrawCount(void) { return drawCount; }
void* stubDrawContext(int i) { return i >= 0 && i < STUB_MAX_CALLS ? drawContext[i] : 0; }
void* stubDrawOwner(int i) { return i >= 0 && i < STUB_MAX_CALLS ? drawOwner[i] : 0; }
void* stubDrawData(int i) { return i >= 0 && i < STUB_MAX_CALLS ? drawData[i] : 0; }
int stubDrawMode(int i) { return i >= 0 && i < STUB_MAX_CALLS ? drawMode[i] : -1; }
int stubNotifyCount(void) { return notifyCount; }
int stubNotifyCode(void) { return notifyCode; }
void* stubNotifyOwner(void) { return notifyOwner; }
void* stubNotifyData(void) { return notifyData; }
