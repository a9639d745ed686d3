// Child processes with captured output and a time limit (POSIX).
#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvrun {
namespace {

struct Pipe {
  int fd[2] = {-1, -1};
  bool Open() { return pipe2(fd, O_CLOEXEC) == 0; }
  void Close(int i) {
    if (fd[i] >= 0) close(fd[i]);
    fd[i] = -1;
  }
  ~Pipe() { Close(0); Close(1); }
};

}  // namespace

RunResult Run(const std::vector<std::string>& argv, const RunOptions& opt) {
  RunResult r;
  Pipe in, out, err;
  if (argv.empty() || !in.Open() || !out.Open() || !err.Open()) {
    r.err = "cannot create pipes";
    return r;
  }
  // Everything the child needs is made before the fork: in a parent with
  // threads (the differential runners), another thread may hold the
  // allocator's lock at the fork, and a child that allocates would wait
  // for it for ever.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (opt.env.count(name) == 0) environment.push_back(entry);
  }
  for (const auto& [k, v] : opt.env) environment.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    r.err = std::string("fork: ") + std::strerror(errno);
    return r;
  }
  if (pid == 0) {
    setpgid(0, 0);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // a faulting guest leaves no core file
    dup2(in.fd[0], 0);
    dup2(out.fd[1], 1);
    dup2(err.fd[1], 2);
    if (!opt.cwd.empty() && chdir(opt.cwd.c_str()) != 0) {
      dprintf(2, "cannot enter %s: %s\n", opt.cwd.c_str(), std::strerror(errno));
      _exit(127);
    }
    execvpe(args[0], args.data(), envp.data());
    dprintf(2, "cannot run %s: %s\n", args[0], std::strerror(errno));
    _exit(127);
  }
  setpgid(pid, pid);
  r.started = true;
  in.Close(0);
  out.Close(1);
  err.Close(1);
  fcntl(in.fd[1], F_SETFL, O_NONBLOCK);

  size_t written = 0;
  if (opt.input.empty()) in.Close(1);
  const auto deadline = std::chrono::steady_clock::now() + opt.timeout;
  char buf[65536];
  while (out.fd[0] >= 0 || err.fd[0] >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      r.timedOut = true;
      kill(-pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    int n = 0;
    int idxOut = -1, idxErr = -1, idxIn = -1;
    if (out.fd[0] >= 0) { idxOut = n; fds[n++] = {out.fd[0], POLLIN, 0}; }
    if (err.fd[0] >= 0) { idxErr = n; fds[n++] = {err.fd[0], POLLIN, 0}; }
    if (in.fd[1] >= 0) { idxIn = n; fds[n++] = {in.fd[1], POLLOUT, 0}; }
    int ready = poll(fds, static_cast<nfds_t>(n), static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    auto drain = [&](int idx, Pipe& p, std::string& dest) {
      if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLHUP | POLLERR))) return;
      ssize_t got = read(p.fd[0], buf, sizeof buf);
      if (got > 0) dest.append(buf, static_cast<size_t>(got));
      else if (got == 0 || errno != EINTR) p.Close(0);
    };
    drain(idxOut, out, r.out);
    drain(idxErr, err, r.err);
    if (idxIn >= 0 && (fds[idxIn].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t put = write(in.fd[1], opt.input.data() + written, opt.input.size() - written);
      if (put > 0) written += static_cast<size_t>(put);
      if (put < 0 && errno != EAGAIN && errno != EINTR) in.Close(1);
      if (written == opt.input.size()) in.Close(1);
    }
  }
  in.Close(1);
  // Wait for the child's end without reaping it, so that its process group
  // cannot have been given to another child (of another thread of this
  // process) when whatever it left running in its group is killed; then
  // reap it.
  siginfo_t ended{};
  while (waitid(P_PID, id_t(pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    r.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    r.signaled = !r.timedOut;
    r.signal = WTERMSIG(status);
  }
  return r;
}

RunResult RunAttached(const std::vector<std::string>& argv, const std::string& cwd) {
  RunResult r;
  if (argv.empty()) return r;
  std::fflush(nullptr);
  // As system() does: while the child runs, an interrupt from the terminal
  // (which reaches the whole foreground group) ends the child, and this
  // process goes on to clean up after it.
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = fork();
  if (pid < 0) {
    r.err = std::string("fork: ") + std::strerror(errno);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return r;
  }
  if (pid == 0) {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
      dprintf(2, "cannot enter %s: %s\n", cwd.c_str(), std::strerror(errno));
      _exit(127);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    dprintf(2, "cannot run %s: %s\n", args[0], std::strerror(errno));
    _exit(127);
  }
  r.started = true;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (WIFEXITED(status)) {
    r.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    r.signaled = true;
    r.signal = WTERMSIG(status);
  }
  return r;
}

std::string Describe(const RunResult& r) {
  if (!r.started) return "could not be started: " + r.err;
  if (r.timedOut) return "timed out";
  if (r.signaled)
    return "signal " + std::to_string(r.signal) + " (" + strsignal(r.signal) + ")";
  return "exit status " + std::to_string(r.exitCode);
}

std::string CommandText(const std::vector<std::string>& argv) {
  std::string s;
  for (const std::string& a : argv) {
    if (!s.empty()) s += ' ';
    s += a;
  }
  return s;
}

}  // namespace kvrun
