/*
 * Turns record-manager paths into plain names and directories by text alone, and tells whether a
 * path lies on a network file system. For the latter it takes the magic number from statfs, or
 * from an override shared by the whole process, and looks it up in a fixed table. A separate
 * switch in the environment says whether such files may be used.
 */
#include "platform/recordmgr/file_system.h"

#include <sys/vfs.h>

#include <cstdlib>

namespace zeb {
namespace {

std::optional<long> magic_for_testing;

struct NetworkFileSystem {
  unsigned long magic;
  const char* name;
};

// statfs magic numbers (linux/magic.h and the file systems' own sources).
constexpr NetworkFileSystem kNetworkFileSystems[] = {
    {0x6969, "NFS"},           {0x517B, "SMB"},          {0xFF534D42, "CIFS"},
    {0xFE534D42, "SMB2"},      {0x65735546, "FUSE"},     {0x5346414F, "AFS"},
    {0x6B414653, "AFS"},       {0x00C36400, "Ceph"},     {0x01021997, "9p"},
    {0x73757245, "Coda"},      {0x564C, "NCP"},          {0x0BD00BD0, "Lustre"},
    {0x47504653, "GPFS"},      {0x01161970, "GFS2"},     {0x7461636F, "OCFS2"},
    {0x20030528, "OrangeFS"}, {0x013111A8, "IBRIX"},     {0x19830326, "FhGFS"},
};

}  // namespace

std::string PlainPath(const std::string& path) {
  // An empty path stays empty instead of turning into the directory "./".
  if (path.empty() || path[0] == '/') return path;
  return "./" + path;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "F.DAT" gives ".", "/F.DAT" gives "/" and "data/F.DAT" gives "data".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NetworkFileSystemOf(const std::string& path) {
  unsigned long magic = 0;
  if (magic_for_testing) {
    magic = static_cast<unsigned long>(*magic_for_testing);
  } else {
    struct statfs fs;
    if (::statfs(path.c_str(), &fs) != 0) return {};
    // Where f_type is signed, a number such as 0xFF534D42 can arrive sign-extended; the mask keeps
    // the 32 bits the table holds.
    magic = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul;
  }
  for (const NetworkFileSystem& n : kNetworkFileSystems)
    if (n.magic == magic) return n.name;
  return {};
}

bool NetworkFilesAllowed() {
  const char* value = std::getenv("ZEB_NETWORK_FILES");
  return value != nullptr && std::string_view(value) == "journal";
}

void SetFileSystemMagicForTesting(std::optional<long> magic) { magic_for_testing = magic; }

}  // namespace zeb
