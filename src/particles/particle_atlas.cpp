/*
 * Collects the distinct pictures that the emitter models use, reads each frame's pixels, and packs
 * the frames onto pages of at most kMaxSize square by shelf packing. It then copies the frames
 * with an edge-repeating border into new engine textures and writes each type's texture and UV
 * rectangle back into the models. Data moves from Picture (pixels per frame) to Placement (page
 * and corner) to ParticleFrame (texture and UVs). A picture that fails to load has no pixels, so
 * it gets no placement and its frames keep their default value.
 */
#include "particles/particle_atlas.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace {

// Every frame sits in a 1-pixel border repeating its edge, so that filtered
// sampling at a frame's edge never reads a neighbour.
constexpr int kBorder = 1;

struct Picture {
  std::string path;
  // Grid and frame count come as the model declares them; LoadPicture fills in frame_w and
  // frame_h.
  int columns = 1, rows = 1, frames = 1;
  int frame_w = 0, frame_h = 0;
  std::vector<std::vector<uint32_t>> pixels;  // per frame, row by row
  std::vector<ParticleFrame> placed;
};

struct Placement {
  size_t picture, frame;
  int page, x, y;
};

// Smallest power of two not below n: 300 gives 512, 1024 stays 1024, and 0 or 1 give 1.
int PowerOfTwo(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

// Reads the frames of a picture; false (with a log line) when it can't.
bool LoadPicture(HGE* hge, Picture& picture) {
  const HTEXTURE tex = hge->Texture_Load(picture.path.c_str());
  if (!tex) {
    hge->System_Log("WARNING: can't load particle picture '%s'",
                    picture.path.c_str());
    return false;
  }
  // The true/false argument asks for the image size versus the texture's own width; the latter is
  // the row stride of the locked pixels.
  const int w = hge->Texture_GetWidth(tex, true);
  const int h = hge->Texture_GetHeight(tex, true);
  const int stride = hge->Texture_GetWidth(tex, false);
  // Integer division drops leftover pixels: 100 px over 3 columns gives frames 33 px wide.
  picture.frame_w = w / picture.columns;
  picture.frame_h = h / picture.rows;
  const int largest = ParticleAtlas::kMaxSize - 2 * kBorder;
  bool ok = picture.frame_w >= 1 && picture.frame_h >= 1 &&
            picture.frame_w <= largest && picture.frame_h <= largest;
  const uint32_t* src = ok ? hge->Texture_Lock(tex, true) : nullptr;
  if (src) {
    picture.pixels.resize(picture.frames);
    for (int f = 0; f < picture.frames; ++f) {
      // Frames run row by row through the grid: with 4 columns, frame 5 starts at column 1, row 1.
      const int fx = (f % picture.columns) * picture.frame_w;
      const int fy = (f / picture.columns) * picture.frame_h;
      std::vector<uint32_t>& out = picture.pixels[f];
      out.resize(static_cast<size_t>(picture.frame_w) * picture.frame_h);
      for (int y = 0; y < picture.frame_h; ++y)
        std::copy_n(src + static_cast<size_t>(fy + y) * stride + fx,
                    picture.frame_w,
                    &out[static_cast<size_t>(y) * picture.frame_w]);
    }
    hge->Texture_Unlock(tex);
  } else {
    hge->System_Log(
        "WARNING: particle picture '%s' has frames of %d x %d pixels, "
        "not 1..%d",
        picture.path.c_str(), picture.frame_w, picture.frame_h, largest);
    ok = false;
  }
  hge->Texture_Free(tex);
  return ok;
}

// Shelf packing, tallest frames first.
std::vector<Placement> Place(const std::vector<Picture>& pictures,
                             std::vector<std::pair<int, int>>* page_sizes) {
  std::vector<Placement> placements;
  for (size_t p = 0; p < pictures.size(); ++p)
    for (size_t f = 0; f < pictures[p].pixels.size(); ++f)
      placements.push_back({p, f, 0, 0, 0});
  // The sort is stable, so frames of equal height keep their picture and frame order.
  std::stable_sort(placements.begin(), placements.end(),
                   [&](const Placement& a, const Placement& b) {
                     return pictures[a.picture].frame_h >
                            pictures[b.picture].frame_h;
                   });
  int page = 0, x = 0, y = 0, shelf = 0;
  // There is no page at all when no picture has pixels, so Pack then creates no texture.
  page_sizes->assign(placements.empty() ? 0 : 1, {0, 0});
  for (Placement& placement : placements) {
    const Picture& picture = pictures[placement.picture];
    const int w = picture.frame_w + 2 * kBorder;
    const int h = picture.frame_h + 2 * kBorder;
    // When the row is full, a new shelf starts below the tallest frame of the current one.
    // Example: 300 x 200 frames take 302 x 202 with the border, three fit in a row (906), and the
    // fourth starts at (0, 202).
    if (x + w > ParticleAtlas::kMaxSize) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    // LoadPicture keeps each frame plus its border within kMaxSize, so an empty new page always
    // takes the frame.
    if (y + h > ParticleAtlas::kMaxSize) {
      ++page;
      page_sizes->push_back({0, 0});
      x = y = shelf = 0;
    }
    placement.page = page;
    placement.x = x;
    placement.y = y;
    x += w;
    shelf = std::max(shelf, h);
    auto& size = (*page_sizes)[page];
    size.first = std::max(size.first, x);
    size.second = std::max(size.second, y + h);
  }
  for (auto& size : *page_sizes)
    size = {PowerOfTwo(size.first), PowerOfTwo(size.second)};
  return placements;
}

// Copies a frame with its border into a locked page.
void Blit(const Picture& picture, size_t frame, uint32_t* page, int stride,
          int x0, int y0) {
  const std::vector<uint32_t>& src = picture.pixels[frame];
  const int w = picture.frame_w, h = picture.frame_h;
  for (int y = -kBorder; y < h + kBorder; ++y) {
    // Clamping repeats the edge: y = -1 and y = h both read an edge row, and the same holds for
    // columns.
    const int sy = std::clamp(y, 0, h - 1);
    uint32_t* row =
        page + static_cast<size_t>(y0 + kBorder + y) * stride + x0 + kBorder;
    for (int x = -kBorder; x < w + kBorder; ++x)
      row[x] = src[static_cast<size_t>(sy) * w + std::clamp(x, 0, w - 1)];
  }
}

}  // namespace

ParticleAtlas::~ParticleAtlas() { Free(); }

void ParticleAtlas::Free() {
  if (hge_)
    for (HTEXTURE tex : textures_) hge_->Texture_Free(tex);
  textures_.clear();
}

void ParticleAtlas::Pack(
    const std::vector<std::shared_ptr<ParticleEmitterModel>>& models) {
  Free();
  if (!hge_) return;
  std::vector<Picture> pictures;
  // Keyed by full path and grid, so one file declared with two different grids is loaded twice as
  // separate pictures.
  std::map<std::tuple<std::string, int, int, int>, size_t> index;
  for (const auto& model : models) {
    for (const ParticleEmitterModel::Type& type : model->types()) {
      const ParticleImage& image = type.image;
      const auto key = std::make_tuple(model->picture_folder() + image.path,
                                       int{image.columns}, int{image.rows},
                                       int{image.frames});
      if (index.count(key)) continue;
      index[key] = pictures.size();
      Picture picture;
      picture.path = std::get<0>(key);
      picture.columns = image.columns;
      picture.rows = image.rows;
      picture.frames = image.frames;
      pictures.push_back(std::move(picture));
    }
  }
  for (Picture& picture : pictures) {
    if (!LoadPicture(hge_, picture)) picture.pixels.clear();
    // placed is sized even for a failed picture, so the fill-back loop below can index it.
    picture.placed.resize(picture.frames);
  }

  std::vector<std::pair<int, int>> page_sizes;
  const std::vector<Placement> placements = Place(pictures, &page_sizes);
  for (size_t page = 0; page < page_sizes.size(); ++page) {
    const auto [w, h] = page_sizes[page];
    const HTEXTURE tex = hge_->Texture_Create(w, h);
    uint32_t* pixels = tex ? hge_->Texture_Lock(tex, false) : nullptr;
    // A page that can't be created is skipped, and the frames placed on it keep their default
    // value.
    if (!pixels) {
      hge_->System_Log("WARNING: can't create a %d x %d particle texture", w,
                       h);
      if (tex) hge_->Texture_Free(tex);
      continue;
    }
    const int stride = hge_->Texture_GetWidth(tex, false);
    // Zeroing covers the whole stride, including the padding added by the power-of-two rounding.
    std::fill_n(pixels, static_cast<size_t>(stride) * h, 0u);
    for (const Placement& placement : placements) {
      if (placement.page != static_cast<int>(page)) continue;
      Picture& picture = pictures[placement.picture];
      Blit(picture, placement.frame, pixels, stride, placement.x, placement.y);
      ParticleFrame& frame = picture.placed[placement.frame];
      frame.tex = tex;
      // UVs point inside the border: a 300-wide frame at x = 0 on a 1024-wide page gives u0 =
      // 1/1024 and u1 = 301/1024.
      frame.u0 = static_cast<float>(placement.x + kBorder) / w;
      frame.v0 = static_cast<float>(placement.y + kBorder) / h;
      frame.u1 =
          static_cast<float>(placement.x + kBorder + picture.frame_w) / w;
      frame.v1 =
          static_cast<float>(placement.y + kBorder + picture.frame_h) / h;
    }
    hge_->Texture_Unlock(tex);
    textures_.push_back(tex);
  }

  for (const auto& model : models) {
    for (ParticleEmitterModel::Type& type : model->types()) {
      const ParticleImage& image = type.image;
      // The first pass inserted every key, so this lookup always finds a picture.
      const Picture& picture = pictures[index[std::make_tuple(
          model->picture_folder() + image.path, int{image.columns},
          int{image.rows}, int{image.frames})]];
      for (size_t k = 0; k < type.frames.size(); ++k)
        type.frames[k] = picture.placed[type.desc->first_frame + k];
    }
  }
}
