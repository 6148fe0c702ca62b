// Calls a script function with the call_va grammar and hands back what it
// returned by value, already taken off the stack: the one way engine code
// reads a script function's results.
//
//   double length =
//       script::call_global<double>("GetReplicLength", "s>d", name);
//   std::optional<int> state =
//       script::call<int>(handler, "ss>i", event.name, event.param);
//
// Text arguments may be std::string. Each result type stands for a result
// letter: bool b, int i, double d, float f (not for call_global, as with
// call_va), std::string s (copied before the pop). The result letters of the
// format must be those of the types, else the fatal error names the format.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "app/crush_exception.h"
#include "script/lua_function.h"
#include "script/lua_handler.h"
#include "script/lua_support.h"
#include "script/stack_guard.h"

namespace script {
namespace detail {

template <typename T, char Letter>
struct PlainSlot {
  static constexpr char kLetter = Letter;
  T value{};
  T* out() { return &value; }
  T take() const { return value; }
};

template <typename T>
struct ResultSlot;
template <>
struct ResultSlot<bool> : PlainSlot<bool, 'b'> {};
template <>
struct ResultSlot<int> : PlainSlot<int, 'i'> {};
template <>
struct ResultSlot<double> : PlainSlot<double, 'd'> {};
template <>
struct ResultSlot<float> : PlainSlot<float, 'f'> {};
template <>
struct ResultSlot<std::string> {
  static constexpr char kLetter = 's';
  const char* value = nullptr;
  const char** out() { return &value; }
  std::string take() const { return value ? value : ""; }
};

// Arguments go through the C variable-argument list as call_va reads them.
template <typename T>
const T& pass(const T& value) {
  return value;
}
inline const char* pass(const std::string& text) { return text.c_str(); }

inline void check_result_letters(const char* format, const std::string& taken) {
  const char* results = std::strchr(format, '>');
  if (taken != (results ? results + 1 : ""))
    CRUSH(std::string("result letters of format '") + format +
          "' do not match the results taken: '" + taken + "'");
}

template <typename... Results>
struct ResultOf {
  using type = std::tuple<Results...>;
};
template <typename Result>
struct ResultOf<Result> {
  using type = Result;
};

}  // namespace detail

// The call_va result letter of a result type.
template <typename T>
constexpr char result_letter = detail::ResultSlot<T>::kLetter;

// One result as itself, several as a tuple in format order.
template <typename... Results>
using CallResult = typename detail::ResultOf<Results...>::type;

// Runs `call` (which writes through one pointer per result and answers
// whether anything was called) and takes the results off the stack of `L`.
template <typename... Results, typename Call>
std::optional<CallResult<Results...>> take_results(lua_State* L,
                                                   const char* format,
                                                   Call call) {
  static_assert(sizeof...(Results) >= 1, "a call without results needs none");
  detail::check_result_letters(
      format, std::string{detail::ResultSlot<Results>::kLetter...});
  StackGuard results(L);
  std::tuple<detail::ResultSlot<Results>...> slots;
  const bool called =
      std::apply([&](auto&... slot) { return call(slot.out()...); }, slots);
  if (!called) return std::nullopt;
  return std::apply(
      [](const auto&... slot) {
        return CallResult<Results...>{slot.take()...};
      },
      slots);
}

// call_va with results.
template <typename... Results, typename... Args>
CallResult<Results...> call_global(const char* name, const char* format,
                                   const Args&... args) {
  CRUSH_ASSERT(g_lua_state != nullptr, "call before lua_init");
  return *take_results<Results...>(g_lua_state, format, [&](auto... out) {
    call_va(name, format, detail::pass(args)..., out...);
    return true;
  });
}

// LuaFunction::Call_va with results; nothing when the function is invalid.
template <typename... Results, typename... Args>
std::optional<CallResult<Results...>> call(LuaFunction& function,
                                           const char* format,
                                           const Args&... args) {
  if (!function.IsValid()) return std::nullopt;
  return take_results<Results...>(function.state(), format, [&](auto... out) {
    return function.Call_va(format, detail::pass(args)..., out...);
  });
}

// LuaHandler::Call with results; nothing when the handler is invalid.
template <typename... Results, typename... Args>
std::optional<CallResult<Results...>> call(LuaHandler& handler,
                                           const char* format,
                                           const Args&... args) {
  if (!handler.IsValid()) return std::nullopt;
  return take_results<Results...>(
      handler.function().state(), format, [&](auto... out) {
        return handler.Call(format, detail::pass(args)..., out...);
      });
}

}  // namespace script
