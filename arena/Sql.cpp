/*
 * Reads typed values from cells held as optional text: NULL gives "", 0 or nullopt depending on
 * the accessor, and a column out of range throws.
 */
#include "arena/Sql.h"

#include <charconv>
#include <stdexcept>

namespace arena {

const std::string& SqlRow::Text(std::size_t column) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string kEmpty;
  const std::optional<std::string>& cell = cells.at(column);
  return cell ? *cell : kEmpty;
}

std::int64_t SqlRow::Int(std::size_t column) const {
  return MaybeInt(column).value_or(0);
}

std::optional<std::int64_t> SqlRow::MaybeInt(std::size_t column) const {
  const std::optional<std::string>& cell = cells.at(column);
  if (!cell)
    return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(cell->data(), cell->data() + cell->size(), value);
  // "12a" and an empty string throw instead of passing as 12 or 0.
  if (error != std::errc() || end != cell->data() + cell->size())
    throw std::runtime_error("the database holds \"" + *cell + "\" where a number belongs");
  return value;
}

}  // namespace arena
