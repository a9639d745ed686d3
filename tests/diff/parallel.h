// The runners' common step: every test file through the execution harness,
// several at once, each in its own scratch directory below the harness's
// work root.  The reports are in the order of the files.
#pragma once

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lib/check.h"

namespace kvdiff {

// jobs <= 0: one for each processor.
inline std::vector<kvexec::CheckReport> RunInParallel(const kvexec::CheckConfig& harness,
                                                      const std::vector<std::string>& files,
                                                      long long jobs) {
  std::vector<kvexec::CheckReport> reports(files.size());
  if (files.empty()) return reports;
  std::atomic<size_t> next{0};
  const size_t workers = std::clamp<size_t>(
      jobs > 0 ? size_t(jobs) : std::max(1u, std::thread::hardware_concurrency()), 1, files.size());
  std::vector<std::thread> threads;
  for (size_t j = 0; j < workers; ++j)
    threads.emplace_back([&] {
      for (size_t i; (i = next++) < files.size();) reports[i] = kvexec::RunCheck(harness, files[i]);
    });
  for (std::thread& t : threads) t.join();
  return reports;
}

}  // namespace kvdiff
