#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/WholeNumber.h"

// What the programs' command lines share: CLI11 with one error style and exit status, and the
// checks for the values more than one flag takes.

// A command line that does not start the program: what to print, and the exit status.
struct CommandLineStop {
  std::string message;  // ends in a newline; standard output for status 0, standard error for 2
  int status = 0;
};

// Parses `args` (those after the program's name) into what the options of `app` are bound to;
// none when the program may run. Help and version stop with 0, a bad command line with 2 (CLI11
// gives each kind of error a status of its own), and each program says what was wrong the same
// way: its name, the reason, and where to look.
inline std::optional<CommandLineStop> ParseCommandLine(CLI::App& app,
                                                       const std::vector<std::string>& args) {
  app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
    const std::string& name = failed->get_name();
    return name + ": " + error.what() + "\nTry '" + name + " --help'.\n";
  });
  try {
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));  // CLI11 takes them last first
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    return app.exit(error, out, err) == 0 ? CommandLineStop{out.str(), 0}
                                          : CommandLineStop{err.str(), 2};
  }
}

// For an option bound to a whole number, as its `transform`; `range` says which ones ("from 1 to
// 1000"). CLI11's own reading would also take "+5", " 5" and hex, and a leading 0 as octal, so
// this hands it the number in plain digits.
template <class Number>
CLI::Validator WholeNumbers(Number min, Number max, const std::string& range) {
  return CLI::Validator(
      [=](std::string& text) {
        const std::optional<Number> value = WholeNumber(text, min, max);
        if (!value)
          return "'" + text + "' is not a whole number " + range;
        text = std::to_string(*value);
        return std::string();
      },
      "");
}

// A script to play, which may not be a folder: one opens as an empty file, which would play
// nothing and pass.
inline CLI::Validator ScriptFile() {
  return CLI::Validator(
      [](const std::string& path) {
        std::error_code error;
        return std::filesystem::is_directory(path, error) ? "'" + path + "' is a folder, not a file"
                                                          : std::string();
      },
      "");
}
