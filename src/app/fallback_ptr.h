// A pointer to a process-wide service that is never null: while no real
// service is set it points at a do-nothing stand-in, so that callers use
// the service without testing for it. It has no test for null on purpose.
#pragma once

template <class Interface, class Fallback>
class FallbackPtr {
 public:
  constexpr FallbackPtr() = default;
  FallbackPtr(const FallbackPtr&) = delete;
  FallbackPtr& operator=(const FallbackPtr&) = delete;

  // Publishes the service; nullptr puts the stand-in back.
  FallbackPtr& operator=(Interface* service) {
    service_ = service ? service : &fallback_;
    return *this;
  }
  Interface* operator->() const { return service_; }
  Interface& operator*() const { return *service_; }

 private:
  static inline Fallback fallback_;
  Interface* service_ = &fallback_;
};
