#include "engine/core/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace ck {

namespace {

std::string reason() {
    return std::strerror(errno);
}

// Writes all of `bytes` to a file opened for writing and closes it; the error says why not.
Status writeAndClose(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A zero-byte write of a non-empty buffer has no errno of its own to report.
            std::string why = written < 0 ? reason() : "nothing was written";
            ::close(fd);
            return Error{why};
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // A file system may report a failed write only here (a network drive, a quota).
    if (::close(fd) != 0) return Error{reason()};
    return {};
}

Status writeInPlace(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return Error{"cannot write " + file.string() + ": " + reason()};
    if (Status done = writeAndClose(fd, bytes); !done)
        return Error{"cannot write " + file.string() + ": " + done.error()};
    return {};
}

}  // namespace

Status writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    using std::filesystem::file_type;
    std::error_code ec;
    const file_type kind = std::filesystem::status(file, ec).type();
    // A folder is left to the rename below to refuse.
    if (kind != file_type::not_found && kind != file_type::regular && kind != file_type::directory)
        return writeInPlace(file, bytes);

    std::filesystem::path temporary = file;
    temporary += ".part-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Error{"cannot write " + file.string() + ": " + reason()};
    Status done = writeAndClose(fd, bytes);
    if (done) {
        std::filesystem::rename(temporary, file, ec);
        if (ec) done = Error{ec.message()};
    }
    if (!done) {
        std::filesystem::remove(temporary, ec);
        return Error{"cannot write " + file.string() + ": " + done.error()};
    }
    return {};
}

}  // namespace ck
