#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "animation/Enums.h"

// Small helpers for callbacks that may be absent and for enumerator names read as text.
class ActionsManager {
 public:
  static void RunAction(const std::function<void()>& action) {
    if (action)
      action();
  }

  template <class A>
  static void RunAction(const std::function<void(A)>& action, std::type_identity_t<A> argument) {
    if (action)
      action(std::forward<A>(argument));
  }

  template <class A1, class A2>
  static void RunAction(const std::function<void(A1, A2)>& action,
                        std::type_identity_t<A1> argument1, std::type_identity_t<A2> argument2) {
    if (action)
      action(std::forward<A1>(argument1), std::forward<A2>(argument2));
  }

  // The member of E named `value`; `defaultValue` for an empty text and for a name that no
  // member has.
  template <class E>
  static E ToEnum(std::string_view value, E defaultValue, bool ignoreCase) {
    if (value.empty())
      return defaultValue;
    for (const E member : Enums::Members<E>()) {
      if (SameName(Enums::Name(member), value, ignoreCase))
        return member;
    }
    return defaultValue;
  }

 private:
  static bool SameName(std::string_view a, std::string_view b, bool ignoreCase);
};
