#pragma once
// Which context GPU objects belong to, without OpenGL's own headers (public render headers
// use this; only the renderer's sources include gl.h). Meshes and textures outlive windows
// (they are shared), so each GPU object remembers the context generation it was made in:
// a later context re-uploads, a dead one is not touched.

namespace render {

// Raised each time a window creates a GL context; 0 while none is current.
int gl_generation();
void set_gl_generation(int generation);
int next_gl_generation();

// A GL object name and the context it lives in.
struct GlName {
    unsigned id = 0;
    int generation = 0;

    bool valid() const { return id != 0 && generation != 0 && generation == gl_generation(); }
};

} // namespace render
