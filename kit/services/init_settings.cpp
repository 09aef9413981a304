// The program's one set of initialization-file settings.
#include "kit/services/init_settings.h"

namespace zeb {

InitSettings& init_settings() {
  static InitSettings the_settings;
  return the_settings;
}

void ResetInitSettings() { init_settings() = InitSettings(); }

}  // namespace zeb
