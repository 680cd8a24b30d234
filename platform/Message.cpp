/*
 * Finds the handler for a message name by walking from a class's own table through its bases. The
 * first match ends the walk, so a derived entry hides the base's.
 */
#include "platform/Message.h"

#include "platform/Log.h"

namespace platform {

bool MessageTable::Dispatch(Component& target, MessageName name, const MessageArg& arg) const {
  for (const MessageTable* t = this; t != nullptr; t = t->base_) {
    const auto it = t->handlers_.find(name.text);
    if (it != t->handlers_.end()) {
      it->second(target, arg);
      // Also true when the handler refused the argument's type.
      return true;
    }
  }
  return false;
}

bool MessageTable::Answers(MessageName name) const {
  for (const MessageTable* t = this; t != nullptr; t = t->base_) {
    if (t->handlers_.contains(name.text))
      return true;
  }
  return false;
}

void MessageTable::ReportBadArgument(MessageName name) {
  Log::Error("Message \"" + std::string(name.text) + "\" sent with an argument of the wrong type");
}

}  // namespace platform
