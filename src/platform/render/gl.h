#pragma once
// The renderer's own view of OpenGL: GLEW first, then the context generations of GPU
// objects (gl_name.h). For the renderer's and the UI's sources only: public headers include
// gl_name.h, so code above the platform never sees OpenGL.

#include <GL/glew.h>

#include "platform/render/gl_name.h"
