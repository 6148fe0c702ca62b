// One step of the splash sequence: a picture, a video or the loading item.
#pragma once

class ISplashItem {
 public:
  // True once the item has finished.
  virtual bool Update(float dt) = 0;
  virtual void Render() = 0;
  virtual ~ISplashItem() = default;
};
