// The program's one set of shared settings.
#include "kit/screen/settings.h"

namespace zeb {

Settings& settings() {
  static Settings the_settings;
  return the_settings;
}

void ResetSettings() { settings() = Settings(); }

}  // namespace zeb
