#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/Console.h"
#include "core/Dialogs.h"
#include "lang/LanguageTexts.h"

namespace tessaro::cli {

// The progress box as lines on standard error.
class ConsoleProgress {
 public:
  explicit ConsoleProgress(Console& console) : console_(console) {}

  // Text as the engine reports it, lines ended by CR LF.
  void Add(const std::string& text);
  // Writes out a line the engine has begun but not ended.
  void Flush();

 private:
  void EmitLine(const std::string& line);

  Console& console_;
  std::string pending_;
};

// Error boxes become lines on standard error; they are kept so the front end
// can tell that something went wrong.
class ConsoleDialogs final : public Dialogs {
 public:
  explicit ConsoleDialogs(Console& console, bool json = false) : console_(console), json_(json) {}
  void ShowCriticalError(const std::string& text, const std::string& caption) override;
  // Runs before each box is shown: what the window's progress box holds by
  // then comes first on standard error too.
  void BeforeEachBox(std::function<void()> hook) { beforeBox_ = std::move(hook); }

  const std::vector<std::string>& Shown() const { return shown_; }
  void Forget() { shown_.clear(); }

 private:
  Console& console_;
  bool json_;
  std::function<void()> beforeBox_;
  std::vector<std::string> shown_;  // one line each, Windows-1252
};

// Line breaks inside a box text or report become blanks.
std::string OneLine(const std::string& text);

}  // namespace tessaro::cli
