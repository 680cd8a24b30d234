/*
 * Runs SQL transactions over pooled libpqxx connections. Begin takes an idle connection or opens
 * one, and the transaction owns it until its destructor hands it back or lets it close. Statements
 * and commits pass through Guard, which turns lost connections and server rollbacks into
 * StorageUnavailable.
 */
#include "arena/PostgresDatabase.h"

#include <optional>

#include "arena/Storage.h"

namespace arena {
namespace {

class PostgresTransaction : public SqlTransaction {
 public:
  PostgresTransaction(PostgresDatabase& database, std::unique_ptr<pqxx::connection> connection)
      : database_(database), connection_(std::move(connection)) {
    // A throw here skips the destructor below, so the connection closes with the members instead
    // of going back to the pool.
    Guard([&] { work_.emplace(*connection_); });
  }

  ~PostgresTransaction() override {
    if (broken_)
      return;  // the connection goes with it
    try {
      // Must come before the release: a connection carries one transaction at a time, and the next
      // borrower would find this one still open.
      work_.reset();  // rolls back what was not committed
    } catch (...) {
      return;
    }
    if (connection_->is_open())
      database_.Release(std::move(connection_));
  }

  SqlResult Run(std::string_view statement, const std::vector<SqlParam>& params) override {
    std::vector<std::string> values;
    values.reserve(params.size());
    for (const SqlParam& param : params) {
      // Integers travel as text too, 42 as "42"; the server converts them to the type the
      // statement calls for.
      values.push_back(std::holds_alternative<std::int64_t>(param)
                           ? std::to_string(std::get<std::int64_t>(param))
                           : std::get<std::string>(param));
    }
    SqlResult result;
    Guard([&] {
      const pqxx::result rows =
          work_->exec_params(std::string(statement), pqxx::prepare::make_dynamic_params(values));
      result.affected = static_cast<std::int64_t>(rows.affected_rows());
      for (const pqxx::row& row : rows) {
        SqlRow out;
        for (const pqxx::field& field : row) {
          // NULL becomes an empty optional, which keeps it apart from an empty string.
          if (field.is_null())
            out.cells.emplace_back();
          else
            out.cells.emplace_back(std::string(field.c_str(), field.size()));
        }
        result.rows.push_back(std::move(out));
      }
    });
    return result;
  }

  void Script(std::string_view statements) override {
    Guard([&] { work_->exec(std::string(statements)); });
  }

  void Commit() override {
    Guard([&] { work_->commit(); });
  }

 private:
  // A lost connection (the server restarted, the network dropped) is the caller's to retry.
  template <class Work>
  void Guard(Work work) {
    try {
      work();
    } catch (const pqxx::broken_connection& e) {
      broken_ = true;
      throw StorageUnavailable(std::string("the database connection was lost: ") + e.what());
    } catch (const pqxx::in_doubt_error& e) {
      // The commit may have taken effect or not, so a caller that retries must cope with work
      // already done.
      broken_ = true;
      throw StorageUnavailable(std::string("the database did not confirm a commit: ") + e.what());
    } catch (const pqxx::transaction_rollback& e) {
      // broken_ stays false: the connection itself still works and can return to the pool.
      throw StorageUnavailable(std::string("the database rolled a transaction back: ") + e.what());
    }
  }

  PostgresDatabase& database_;
  std::unique_ptr<pqxx::connection> connection_;
  // Declared after connection_ so that it is destroyed first; the work refers to the connection.
  std::optional<pqxx::work> work_;
  bool broken_ = false;
};

}  // namespace

PostgresDatabase::PostgresDatabase(std::string url) : url_(std::move(url)) {
  Release(Acquire());  // fails here, at the start, when the server does not answer
}

// The write flag changes nothing here: reads and writes begin alike.
std::unique_ptr<SqlTransaction> PostgresDatabase::Begin(bool) {
  return std::make_unique<PostgresTransaction>(*this, Acquire());
}

std::unique_ptr<pqxx::connection> PostgresDatabase::Acquire() {
  {
    // The lock covers the idle list only, so a slow connect does not hold up other threads.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<pqxx::connection> connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  try {
    return std::make_unique<pqxx::connection>(url_);
  } catch (const pqxx::broken_connection& e) {
    // libpq's message names the host and the port, never the password.
    throw StorageUnavailable(std::string("the database cannot be reached: ") + e.what());
  }
}

void PostgresDatabase::Release(std::unique_ptr<pqxx::connection> connection) {
  const std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace arena
