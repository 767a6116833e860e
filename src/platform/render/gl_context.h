#pragma once
// Which OpenGL the window runs on: desktop OpenGL 3.3 core or OpenGL ES 3.0. Phones only
// have ES; desktops have both (Mesa offers ES through EGL), so `--gles` can try on a desktop
// exactly what a phone will run. Everything the renderer draws uses only what both offer;
// the few differences (the shaders' version line and precision) come from here.

namespace render {

enum class GlApi { Desktop, Es };

// What a window asks for first: ES on Android, desktop GL elsewhere unless the environment
// says IRONCONVOY_GL=es (the test pass that renders everything on ES).
GlApi default_gl_api();

// Sets SDL's attributes (and, for ES, its EGL driver hint) for a context of `api`, before
// the window is created.
void request_gl_context(GlApi api);

// With the new context current: loads the GL entry points and records `api` as the
// running one. False (logged) when the entry points cannot be loaded or the driver gave
// another kind of context than asked for.
bool start_gl_context(GlApi api);
// The window's context is gone.
void end_gl_context();

// The API of the running context (desktop while none runs).
GlApi current_gl_api();
const char* gl_api_name(GlApi api); // "OpenGL 3.3 core", "OpenGL ES 3.0"

} // namespace render
