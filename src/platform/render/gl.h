#pragma once
// The renderer's own view of OpenGL: GLEW first (on a phone build, IRONCONVOY_GL_NO_LOADER,
// the ES 3.0 header and library themselves), then the context generations of GPU objects
// (gl_name.h). For the renderer's and the UI's sources only: public headers include
// gl_name.h, so code above the platform never sees OpenGL.

#ifdef IRONCONVOY_GL_NO_LOADER
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

#include "platform/render/gl_name.h"
