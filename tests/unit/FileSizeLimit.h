#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, writes past the given size fail, as on a full disk, even
// for root; the signal such a write raises is ignored, so the write just
// fails. The old limit and handler come back when it goes, also when an
// assertion leaves the test early.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    FSaved = getrlimit(RLIMIT_FSIZE, &FLimit) == 0;
    FHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = FLimit;
    Small.rlim_cur = Bytes;
    FSet = FSaved && setrlimit(RLIMIT_FSIZE, &Small) == 0;
  }
  ~TFileSizeLimit() {
    if (FSaved) setrlimit(RLIMIT_FSIZE, &FLimit);
    std::signal(SIGXFSZ, FHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  // Whether the limit is in force.
  bool Set() const { return FSet; }

 private:
  rlimit FLimit{};
  bool FSaved = false;
  bool FSet = false;
  void (*FHandler)(int) = SIG_DFL;
};
