#include "text/version.h"

#include <cstdio>

namespace velkor {

std::string VersionText() {
  char text[32];
  std::snprintf(text, sizeof text, "%1.2f", kVersionNumber);
  return text;
}

}  // namespace velkor
