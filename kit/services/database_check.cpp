/*
 * Takes the directory where ZEBDB.CONF is found, asks what is wrong with its database server, and
 * ends the program with a failure code unless the answer is empty.
 */
#include "kit/services/database_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/services/data_path.h"
#include "platform/dos/dos_names.h"
#include "platform/recordmgr/file_system.h"
#include "platform/recordmgr/server_check.h"

namespace zeb {

void CheckDatabaseServerOrExit() {
  // If the numbered directory has no such file, the plain name decides the directory.
  const std::string directory = DirectoryOf(HostPath(DataPath("ZEBDB.CONF", true)));
  const std::string problem = DatabaseServerProblem(directory);
  if (problem.empty()) return;
  std::printf("Office database not available. Program terminated\n%s\n", problem.c_str());
  std::fflush(stdout);
  std::exit(EXIT_FAILURE);
}

}  // namespace zeb
