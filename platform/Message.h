#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

// Calls by name. A message name is a typed constant (declared once in a header of constants, so
// a misspelt name does not compile); each component class lists the names it answers in one
// table next to its methods. A component whose table lacks a name ignores that message.
namespace platform {

class Component;
class Node;

struct MessageName {
  std::string_view text;
  friend bool operator==(MessageName, MessageName) = default;
};

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Node*>;

class MessageTable {
 public:
  using Handler = std::function<void(Component&, const MessageArg&)>;

  // Build a table for component class C from (name, &C::Method) pairs. A method takes nothing
  // or one argument of a MessageArg alternative; `base` lends the names of a base class.
  template <class C>
  struct Entry {
    MessageName name;
    Handler handler;
    template <class R>
    Entry(MessageName n, R (C::*method)()) : name(n) {
      handler = [method](Component& c, const MessageArg&) { (static_cast<C&>(c).*method)(); };
    }
    template <class R, class A>
    Entry(MessageName n, R (C::*method)(A)) : name(n) {
      using Arg = std::remove_cvref_t<A>;
      handler = [method, n](Component& c, const MessageArg& arg) {
        if (const Arg* value = std::get_if<Arg>(&arg)) {
          (static_cast<C&>(c).*method)(*value);
        } else {
          ReportBadArgument(n);
        }
      };
    }
  };

  template <class C>
  static MessageTable Of(std::initializer_list<Entry<C>> entries,
                         const MessageTable* base = nullptr) {
    MessageTable table;
    table.base_ = base;
    for (const auto& e : entries)
      table.handlers_.emplace(e.name.text, e.handler);
    return table;
  }

  // Runs the handler for `name` on `target`; false when neither this table nor a base has it.
  bool Dispatch(Component& target, MessageName name, const MessageArg& arg) const;
  bool Answers(MessageName name) const;

 private:
  static void ReportBadArgument(MessageName name);
  std::unordered_map<std::string_view, Handler> handlers_;
  const MessageTable* base_ = nullptr;
};

}  // namespace platform
