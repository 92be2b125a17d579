#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessaro {

// How a run of the program starts, whichever front end starts it.
struct StartOptions {
  // 0 normally, 1 with message lines logged, 2 with the debug frames too.
  int16_t debugLevel = 0;
  // For this run only, over what the program settings file says.
  std::optional<int16_t> portIndex;
  std::optional<int16_t> language;
};

// The window program's command line: "/LOG" (level 1) and "/DEBUG" (level 2)
// anywhere in it, exact and case-sensitive.
inline StartOptions StartOptionsFromCommandLine(const std::string& commandLine) {
  StartOptions options;
  if (commandLine.find("/LOG") != std::string::npos) options.debugLevel = 1;
  if (commandLine.find("/DEBUG") != std::string::npos) options.debugLevel = 2;
  return options;
}

}  // namespace tessaro
