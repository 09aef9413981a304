// Encoding, checking and placing recovery files.
#include "market/report/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

constexpr std::string_view kMagic = "ZEBRECOV";
constexpr uint16_t kLayout = 1;
// Each offset is the one before it plus that field's size: 14 + 10 = 24 for the time, 24 + 8 = 32
// for the count, 32 + 4 = 36 for the first part.
constexpr size_t kModule = 8, kLayoutAt = 12, kFileNumber = 14, kFileNumberSize = 10,
                 kWritten = 24, kPartCount = 32, kHeaderSize = 36;

// Works a byte at a time through a table of the 256 byte remainders, built once on the first call.
uint32_t Crc32(std::span<const uint8_t> bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Grows the vector before taking the address, as resize may move the bytes.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  const size_t at = out.size();
  out.resize(at + 4);
  StoreU32(&out[at], value);
}

// Without a NUL the whole field is the text: "XCOM" fills its four bytes and leaves no room for
// one.
std::string Text(std::span<const uint8_t> bytes) {
  std::string text(bytes.begin(), bytes.end());
  return text.substr(0, text.find('\0'));
}

}  // namespace

// The header starts as zeros, so short texts come out NUL-padded. A file with the single part
// "abc" takes 36 + 4 + 3 + 4 = 47 bytes.
std::vector<uint8_t> EncodeRecoveryFile(const RecoveryFile& file) {
  std::vector<uint8_t> out(kHeaderSize, 0);
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  std::copy_n(file.module.begin(), std::min<size_t>(file.module.size(), 4), out.begin() + kModule);
  StoreU16(&out[kLayoutAt], kLayout);
  // At most 9 characters are copied, which keeps the tenth byte NUL.
  std::copy_n(file.file_number.begin(), std::min(file.file_number.size(), kFileNumberSize - 1),
              out.begin() + kFileNumber);
  StoreU64(&out[kWritten], uint64_t(file.written));
  StoreU32(&out[kPartCount], uint32_t(file.parts.size()));
  for (const std::string& part : file.parts) {
    PutU32(out, uint32_t(part.size()));
    out.insert(out.end(), part.begin(), part.end());
  }
  // The check is computed before PutU32 appends it, so it covers everything but itself.
  PutU32(out, Crc32(out));
  return out;
}

// `file` is assigned only on kOk; on the other results the caller's value stays as it was. Any
// failed open counts as kMissing. `held` is filled for a damaged file too, so that one can also be
// set aside.
RecoveryRead ReadRecoveryFile(const std::string& path, RecoveryFile& file, HeldFile* held) {
  // Non-blocking open and fstat: a FIFO or a directory under this name is
  // never read (it would hang the start or pass for an empty file).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return RecoveryRead::kMissing;
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // Taken while fd is still open, so the identity is that of the file being read, even if the name
  // is given to another meanwhile.
  if (held) *held = HeldFileOf(path, fd);
  std::vector<uint8_t> bytes;
  if (regular) {
    uint8_t block[8192];
    ssize_t got;
    while ((got = ::read(fd, block, sizeof block)) > 0) bytes.insert(bytes.end(), block, block + got);
  }
  ::close(fd);
  if (!regular) return RecoveryRead::kDamaged;
  // 40 bytes, a header and its check, is the smallest file, one with no parts. This test must come
  // first, as the loads below it index into the header.
  if (bytes.size() < kHeaderSize + 4 ||
      !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
      LoadU16(&bytes[kLayoutAt]) != kLayout)
    return RecoveryRead::kDamaged;
  const std::span<const uint8_t> body(bytes.data(), bytes.size() - 4);
  if (Crc32(body) != LoadU32(&bytes[body.size()])) return RecoveryRead::kDamaged;
  RecoveryFile read;
  read.module = Text(body.subspan(kModule, 4));
  read.file_number = Text(body.subspan(kFileNumber, kFileNumberSize));
  read.written = int64_t(LoadU64(&body[kWritten]));
  const uint32_t count = LoadU32(&body[kPartCount]);
  size_t at = kHeaderSize;
  for (uint32_t n = 0; n < count; ++n) {
    // `at` never passes body.size(), so the subtraction cannot wrap. Comparing with what is left
    // bounds a length field of any value before bytes are taken.
    if (body.size() - at < 4) return RecoveryRead::kDamaged;
    const uint32_t length = LoadU32(&body[at]);
    at += 4;
    if (body.size() - at < length) return RecoveryRead::kDamaged;
    read.parts.emplace_back(body.begin() + ptrdiff_t(at), body.begin() + ptrdiff_t(at + length));
    at += length;
  }
  // Bytes left after the last counted part make the file damaged even when its check matches.
  if (at != body.size()) return RecoveryRead::kDamaged;
  file = std::move(read);
  return RecoveryRead::kOk;
}

std::string RecoveryFilePath(std::string_view report_path, std::string_view extension) {
  const size_t slash = report_path.rfind('/');
  const size_t dot = report_path.rfind('.');
  // Only a dot after the last slash starts an extension: in "my.dir/REPORT" the dot belongs to the
  // directory, so the new extension is added to the whole path.
  const size_t stem = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
                          ? dot
                          : report_path.size();
  return std::string(report_path.substr(0, stem)) + "." + std::string(extension);
}

bool KeepRecoveryFileAside(const std::string& path) {
  return std::rename(path.c_str(), (path + ".old").c_str()) == 0;
}

// Does nothing when the name now holds a different file, so newer work is not moved aside in place
// of what was read.
void KeepRecoveryFileAside(const HeldFile& held) {
  if (StillHeld(held)) KeepRecoveryFileAside(held.path);
}

// Without a slash, rfind gives npos and npos + 1 is 0, so the whole path is the name.
std::string KeptRecovery::Name() const { return held.path.substr(held.path.rfind('/') + 1); }

std::vector<KeptRecovery> FindKeptRecoveryFiles(const std::string& path) {
  namespace fs = std::filesystem;
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // PATH, or PATH.N with N from 2 on, written without leading zeros.
  const auto ours = [&](const std::string& entry) {
    if (entry == name) return true;
    // Leaves room for the dot and two characters at most, so ".100" is refused here.
    if (!entry.starts_with(name + ".") || entry.size() > name.size() + 3) return false;
    const char* first = entry.data() + name.size() + 1;
    const char* last = entry.data() + entry.size();
    int n = 0;
    const auto [end, error] = std::from_chars(first, last, n);
    // `end == last` refuses trailing characters such as "2x". For a bare "PATH." from_chars
    // reports an error, and *first is then not looked at.
    return error == std::errc() && end == last && *first != '0' && n >= 2 &&
           n <= kLastHangupNumber;
  };
  std::vector<KeptRecovery> kept;
  std::error_code error;
  // With the error code, a directory that cannot be opened gives an empty list instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    const std::string entry_name = entry.path().filename().string();
    if (!ours(entry_name)) continue;
    KeptRecovery one;
    // Read under the same form of path as the caller gave, without "./" in front when there was no
    // directory.
    one.read = ReadRecoveryFile(slash == std::string::npos ? entry_name : directory + entry_name,
                                one.file, &one.held);
    // Drops a file that went away between the listing and the read.
    if (one.read != RecoveryRead::kMissing) kept.push_back(std::move(one));
  }
  // false sorts before true, so damaged files lead with (false, 0); work kept at 100 and 300
  // follows as (true, 100) and (true, 300).
  const auto order = [](const KeptRecovery& k) {
    return std::make_pair(k.read == RecoveryRead::kOk, k.read == RecoveryRead::kOk ? k.file.written : 0);
  };
  std::sort(kept.begin(), kept.end(), [&](const KeptRecovery& a, const KeptRecovery& b) {
    // Equal keys fall back to the path, which keeps the order independent of the directory's own.
    return order(a) != order(b) ? order(a) < order(b) : a.held.path < b.held.path;
  });
  return kept;
}

std::string RecoveryTimeText(int64_t written) {
  const time_t when = time_t(written);
  tm local{};
  localtime_r(&when, &local);
  char text[32];
  strftime(text, sizeof text, "%m/%d/%Y %H:%M", &local);
  return text;
}

bool AskToRestoreKeptWork(int64_t written) {
  const std::string question =
      "Unsaved changes from " + RecoveryTimeText(written) + " were kept. Restore them? (Y/N)";
  Key answer;
  // Any other key asks again, so the answer is an explicit Y or N.
  do answer = AskKey(question, settings().InputAttr, "YN");
  while (answer != 'Y' && answer != 'N');
  return answer == 'Y';
}

}  // namespace zeb
