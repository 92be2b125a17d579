/*
 * Turns engine and box text into lines on standard error. OneLine folds each CR, LF or CR LF break
 * into one blank; ConsoleProgress keeps text that has no line end yet in pending_ until a break or
 * Flush writes it out, and drops blank lines; ConsoleDialogs runs the before-box hook, keeps each
 * error as one line in shown_ and writes it as a failure line.
 */
#include "cli/ConsoleSeams.h"

#include "cli/ItemReport.h"
#include "cli/TerminalText.h"

namespace tessaro::cli {

std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char c = text[index];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break, so "a\r\nb" gives "a b" and not two blanks.
      if (c == '\r' && index + 1 < text.size() && text[index + 1] == '\n') ++index;
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  // With no non-blank left, npos + 1 wraps to 0 and the whole string is cleared.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

void ConsoleProgress::Add(const std::string& text) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char c = text[index];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && index + 1 < text.size() && text[index + 1] == '\n') ++index;
      EmitLine(pending_);
      pending_.clear();
    } else {
      pending_ += c;
    }
  }
}

void ConsoleProgress::Flush() {
  EmitLine(pending_);
  pending_.clear();
}

void ConsoleProgress::EmitLine(const std::string& line) {
  // Blank lines only space the window's box.
  if (line.find_first_not_of(' ') == std::string::npos) return;
  console_.ErrLine(TerminalText(line));
}

void ConsoleDialogs::ShowCriticalError(const std::string& text, const std::string& /*caption*/) {
  // The hook runs first, so progress lines still pending appear above the error.
  if (beforeBox_) beforeBox_();
  const std::string line = OneLine(text);
  shown_.push_back(line);
  console_.ErrLine(FailureLine(json_, TerminalText(line)));
}

}  // namespace tessaro::cli
