// The GL texture of a picture of a map layer (a picture of the picture layer, the exported
// bitmap of an elevation grid), owned by that picture.
#pragma once

#include <cstdint>

// The GL texture of one picture, owned by it: deleted with the picture (or when another is
// assigned over it), and only from the context that made it, while that context is current
// and still knows the name; a copied picture starts without one and loads its own. A load that
// made nothing is marked, so that a picture whose file cannot be read is not tried again (and
// reported again) at every frame; releasing the texture, or copying the picture, clears it.
class PictureTexture {
 public:
  PictureTexture() = default;
  PictureTexture(const PictureTexture&) {}
  PictureTexture& operator=(const PictureTexture& other);
  PictureTexture(PictureTexture&& other) noexcept;
  PictureTexture& operator=(PictureTexture&& other) noexcept;
  ~PictureTexture() { release(); }
  // Takes a texture the current context has just made (0: none, marked as failed).
  void take(int32_t made);
  void release();
  operator int32_t() const { return id_; }
  bool failed() const { return failed_; }

 private:
  int32_t id_ = 0;
  void* context_ = nullptr;  // key of the context that made it
  bool failed_ = false;      // the last load made nothing
};
