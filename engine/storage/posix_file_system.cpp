/*
 * Wraps POSIX calls behind FileSystem, turning a failed call into an IoResult that carries the
 * strerror text and sets ENOENT apart as NotFound. No state is kept between calls. A durable
 * replacement takes three of them in order: WriteFileDurably on a temporary name, Rename over the
 * target, then SyncFolder on the folder that holds both.
 */
#include "engine/storage/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// errno is copied first because building the message can change it. The parts join as "can't open
// 'a': reason"; Rename passes "a' to 'b" as the path, so the quotes close around both names.
IoResult FromErrno(const char* what, const std::string& path) {
  const int error = errno;
  std::string message = std::string(what) + " '" + path + "': " + std::strerror(error);
  return error == ENOENT ? IoResult::NotFound(std::move(message)) : IoResult::Failed(std::move(message));
}

// Closes on scope exit so that every early return releases the descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // A close after writing can report a deferred write error, so it is checked there.
  int Release() {
    // fd_ is cleared so that the destructor doesn't close the number a second time, when another
    // open may already have reused it.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int FsyncRetrying(int fd) {
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

}  // namespace

IoResult PosixFileSystem::ReadFile(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  Descriptor file(OpenRetrying(path.c_str(), O_RDONLY));
  if (file.Get() < 0) return FromErrno("can't open", path);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return FromErrno("can't stat", path);
  if (!S_ISREG(info.st_mode)) return IoResult::Failed("'" + path + "' is not a regular file");
  // Checked before the buffer is sized, so an oversized file costs no allocation; a file of
  // exactly maxBytes passes.
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    return IoResult::Failed("'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes");
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FromErrno("can't read", path);
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  // Our files are replaced by rename, never rewritten in place, so a size change means an outside writer.
  char probe;
  // For a file measured at 10 bytes, growth to 12 makes this read return 1, while a cut to 8
  // leaves done at 8; both are refused.
  ssize_t extra;
  do {
    extra = ::read(file.Get(), &probe, 1);
  } while (extra < 0 && errno == EINTR);
  if (extra != 0 || done != bytes.size()) return IoResult::Failed("'" + path + "' changed size while being read");
  return IoResult::Ok();
}

IoResult PosixFileSystem::WriteFileDurably(const std::string& path, std::string_view bytes) {
  // O_TRUNC empties an existing file at once, which is why SealedFileStore::Store passes its temp
  // name here and not the live one.
  Descriptor file(OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
  if (file.Get() < 0) return FromErrno("can't create", path);
  size_t done = 0;
  // write may take fewer bytes than asked: if 600 of 1000 go out, the next round sends 400 from
  // offset 600.
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return FromErrno("can't write", path);
    done += static_cast<size_t>(wrote);
  }
  // The data must reach the disk before a caller renames the file, or a crash could leave the
  // final name on incomplete contents.
  if (FsyncRetrying(file.Get()) != 0) return FromErrno("can't fsync", path);
  if (file.Release() != 0) return FromErrno("can't close", path);
  return IoResult::Ok();
}

IoResult PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return FromErrno("can't rename", from + "' to '" + to);
  return IoResult::Ok();
}

IoResult PosixFileSystem::SyncFolder(const std::string& folder) {
  Descriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.Get() < 0) return FromErrno("can't open folder", folder);
  // Some file systems cannot sync a folder at all; their renames are as durable as they get.
  if (FsyncRetrying(dir.Get()) != 0 && errno != EINVAL) return FromErrno("can't fsync folder", folder);
  return IoResult::Ok();
}

IoResult PosixFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return FromErrno("can't remove", path);
  return IoResult::Ok();
}

bool PosixFileSystem::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

IoResult PosixFileSystem::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return FromErrno("can't list folder", folder);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return IoResult::Ok();
}

// Makes each parent in turn: "/data/saves" gives "/data", then "/data/saves". Starting at 1 skips
// the leading slash, which would give an empty prefix.
IoResult PosixFileSystem::CreateFolders(const std::string& folder) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string prefix = folder.substr(0, at);
    if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return FromErrno("can't create folder", prefix);
  }
  // mkdir reports EEXIST for a plain file of that name too, so the finished path is checked to be
  // a folder.
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return FromErrno("can't stat folder", folder);
  if (!S_ISDIR(info.st_mode)) return IoResult::Failed("'" + folder + "' is not a folder");
  return IoResult::Ok();
}

}  // namespace engine
