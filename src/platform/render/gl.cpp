/*
 * Keeps the current generation apart from the last one issued, so resetting the current one to 0
 * does not restart the count.
 */
#include "platform/render/gl.h"

namespace render {

namespace {
int g_current = 0;
int g_last = 0;
} // namespace

int gl_generation() { return g_current; }
void set_gl_generation(int generation) { g_current = generation; }
int next_gl_generation() { return ++g_last; }

} // namespace render
