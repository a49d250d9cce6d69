// The GL texture of a map layer's picture (see picture_texture.h).
#include "maps/picture_texture.h"

#include <GL/gl.h>

#include "platform/gl_surface.h"
#include "maps/layer_draw.h"

PictureTexture& PictureTexture::operator=(const PictureTexture& other) {
  if (&other != this) release();
  return *this;
}

PictureTexture::PictureTexture(PictureTexture&& other) noexcept
    : id_(other.id_), context_(other.context_), failed_(other.failed_) {
  other.id_ = 0;
  other.context_ = nullptr;
  other.failed_ = false;
}

PictureTexture& PictureTexture::operator=(PictureTexture&& other) noexcept {
  if (&other == this) return *this;
  release();
  id_ = other.id_;
  context_ = other.context_;
  failed_ = other.failed_;
  other.id_ = 0;
  other.context_ = nullptr;
  other.failed_ = false;
  return *this;
}

void PictureTexture::take(int32_t made) {
  release();
  id_ = made;
  context_ = made ? surfaceCurrentContextKey() : nullptr;
  failed_ = made == 0;
}

void PictureTexture::release() {
  // Another context (or none) current: the name is not this texture's there; it goes with
  // its own context.
  if (id_ && context_ && context_ == surfaceCurrentContextKey() && glIsTexture(GLuint(id_)))
    releaseLayerTexture(id_);
  id_ = 0;
  context_ = nullptr;
  failed_ = false;
}
