// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/records_file.h"

#include "app/kept_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

namespace dublo {

namespace {

const QString kind = QStringLiteral("a records file");
// A line longer than this is not one the game wrote (a game takes about a hundred bytes).
constexpr std::size_t longestLine = 4096;
// How long a copy waits for another copy's rewrite of the file (a few milliseconds).
constexpr auto lockWait = std::chrono::milliseconds(1000);

QByteArray nameOf(const QString& path) {
    return QFile::encodeName(path);
}

// A descriptor closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// The lock beside the records, shared by the copies that append and had alone by one that
// rewrites the file; flock goes with the process, so a killed run leaves none behind. Waits a
// second at most.
class RecordsLock {
public:
    RecordsLock(const QString& path, int operation) {
        QString what;
        const QString lockPath = path + QStringLiteral(".lock");
        const KeptPlace place = keptPlaceOf(lockPath, 4096, what);
        if (place == KeptPlace::Other) {
            return;
        }
        fd_.reset(
            ::open(nameOf(lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd_) {
            return;
        }
        const auto until = std::chrono::steady_clock::now() + lockWait;
        for (;;) {
            if (::flock(fd_.get(), operation | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return;
            }
            if (std::chrono::steady_clock::now() >= until) {
                return;
            }
            QThread::msleep(5);
        }
    }
    bool held() const { return held_; }

private:
    Descriptor fd_;
    bool held_ = false;
};

bool writeWhole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Reads the file's lines one after another into `content`; false when the file is not a
// records file (its first line is not the header). `damaged` counts the lines skipped.
bool readLines(const QString& path, RecordsContent& content, int& damaged) {
    std::FILE* file = std::fopen(nameOf(path).constData(), "rbe");
    if (!file) {
        return true; // gone meanwhile: nothing to read
    }
    char* buffer = nullptr;
    std::size_t capacity = 0;
    bool header = true;
    bool ours = true;
    for (;;) {
        const ssize_t length = ::getline(&buffer, &capacity, file);
        if (length < 0) {
            break;
        }
        std::string_view line(buffer, static_cast<std::size_t>(length));
        if (!line.empty() && line.back() == '\n') {
            line.remove_suffix(1);
        }
        if (header) {
            header = false;
            if (line != recordsHeader) {
                ours = false;
                break;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (line.size() > longestLine || !content.addLine(line)) {
            ++damaged;
        }
    }
    std::free(buffer);
    std::fclose(file);
    return ours;
}

} // namespace

QString RecordsFile::standardPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/dublo/records");
}

RecordsFile::RecordsFile(QString path, std::size_t limit) : path_(std::move(path)), limit_(limit) {}

void RecordsFile::stop(const QString& why) {
    if (!stopped_) {
        stopped_ = true;
        warnOnce(QStringLiteral("%1; this run's games are not kept").arg(why));
    }
}

RecordsContent RecordsFile::read() {
    // The file itself, not what a link in its place names: a link put there is read (and refused)
    // afresh.
    struct stat status {};
    const bool there = ::lstat(nameOf(path_).constData(), &status) == 0;
    if (there && seen_ && *seen_ == seenOf(status)) {
        return held_;
    }
    seen_.reset();
    RecordsContent content;
    QString what;
    switch (keptPlaceOf(path_, static_cast<qint64>(2 * limit_), what)) {
    case KeptPlace::Missing:
        return content;
    case KeptPlace::Other:
        stop(QStringLiteral("%1 is %2, not a records file the game keeps").arg(path_, what));
        return content;
    case KeptPlace::TooLarge:
        putAside(path_, kind);
        return content;
    case KeptPlace::PlayersFile:
        break;
    }
    if (!(QFileInfo(path_).permissions() & QFileDevice::WriteOwner)) {
        stop(QStringLiteral("%1 is read-only").arg(path_));
    }
    int damaged = 0;
    bool ours = true;
    {
        // Not while another copy rewrites the file; an append meanwhile is whole or not there.
        const RecordsLock lock(path_, LOCK_SH);
        ours = readLines(path_, content, damaged);
    }
    if (!ours) {
        if (!stopped_) {
            putAside(path_, kind);
        }
        return RecordsContent{};
    }
    if (damaged > 0 && !damagedLines_) { // said once, until the next game leaves them out
        damagedLines_ = true;
        warnOnce(
            QStringLiteral("%1 has %2 damaged lines; they are left out").arg(path_).arg(damaged));
    }
    // As it stood before it was read: a game appended meanwhile has it read again next time.
    if (there) {
        held_ = content;
        seen_ = seenOf(status);
    }
    return content;
}

void RecordsFile::keep(const GameRecord& game) {
    if (stopped_) {
        return;
    }
    QString what;
    const KeptPlace place = keptPlaceOf(path_, static_cast<qint64>(2 * limit_), what);
    if (place == KeptPlace::Other) {
        stop(QStringLiteral("%1 is %2, not a records file the game keeps").arg(path_, what));
        return;
    }
    if (place == KeptPlace::TooLarge) {
        putAside(path_, kind);
    }
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        stop(QStringLiteral("cannot make the folder of %1").arg(path_));
        return;
    }
    if (!append(game)) {
        return;
    }
    struct stat status {};
    if (damagedLines_ || (::stat(nameOf(path_).constData(), &status) == 0 &&
                          static_cast<std::size_t>(status.st_size) > limit_)) {
        rewrite();
    }
}

// A new file comes whole with its header: written beside it and linked into its place, which
// fails when another copy has made it meanwhile (then that one is used).
bool RecordsFile::create() {
    const QString fresh = path_ + QStringLiteral(".new-%1").arg(::getpid());
    {
        const Descriptor fd(::open(nameOf(fresh).constData(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd || !writeWhole(fd.get(), std::string(recordsHeader) + '\n') ||
            ::fsync(fd.get()) != 0) {
            ::unlink(nameOf(fresh).constData());
            return false;
        }
    }
    const bool linked = ::link(nameOf(fresh).constData(), nameOf(path_).constData()) == 0;
    const bool there = linked || errno == EEXIST;
    ::unlink(nameOf(fresh).constData());
    return there;
}

bool RecordsFile::append(const GameRecord& game) {
    const RecordsLock lock(path_, LOCK_SH);
    if (!lock.held()) {
        stop(QStringLiteral("cannot lock %1.lock").arg(path_));
        return false;
    }
    QString what;
    if (keptPlaceOf(path_, static_cast<qint64>(2 * limit_), what) == KeptPlace::Missing &&
        !create()) {
        stop(QStringLiteral("cannot write %1").arg(path_));
        return false;
    }
    // Root writes through the permission bits: a file its owner made read-only is left alone
    // here, an immutable one or one on a read-only mount by the kernel.
    if (!(QFileInfo(path_).permissions() & QFileDevice::WriteOwner)) {
        stop(QStringLiteral("%1 is read-only").arg(path_));
        return false;
    }
    const Descriptor fd(
        ::open(nameOf(path_).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        stop(errno == EACCES || errno == EPERM || errno == EROFS
                 ? QStringLiteral("%1 is read-only").arg(path_)
                 : QStringLiteral("cannot write %1").arg(path_));
        return false;
    }
    std::string line = encodeGame(game) + '\n';
    // A line torn by a kill or a full disk has no end: this one starts on a line of its own.
    struct stat status {};
    char last = '\n';
    if (::fstat(fd.get(), &status) == 0 && status.st_size > 0) {
        const Descriptor reader(::open(nameOf(path_).constData(), O_RDONLY | O_CLOEXEC));
        if (!reader || ::pread(reader.get(), &last, 1, status.st_size - 1) != 1) {
            last = '\n';
        }
    }
    if (last != '\n') {
        line.insert(line.begin(), '\n');
    }
    // What is held goes on being the file's only while the file is the one read.
    const bool held = seen_ && status.st_size > 0 && *seen_ == seenOf(status);
    seen_.reset();
    // One write puts the line at the end whole; a short one is a full disk (or a size limit).
    const ssize_t written = ::write(fd.get(), line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size())) {
        stop(QStringLiteral("cannot write %1 (the disk is full)").arg(path_));
        return false;
    }
    if (::fsync(fd.get()) != 0) {
        stop(QStringLiteral("cannot write %1").arg(path_));
        return false;
    }
    // Taken as a fresh read takes it: the line as written.
    struct stat after {};
    if (held && ::fstat(fd.get(), &after) == 0 &&
        after.st_size == status.st_size + static_cast<off_t>(line.size()) &&
        held_.addLine(std::string_view(line).substr(
            line.front() == '\n' ? 1 : 0, line.size() - (line.front() == '\n' ? 2 : 1)))) {
        seen_ = seenOf(after);
    }
    return true;
}

// The file anew without its oldest games and its damaged lines, renamed over the old one.
void RecordsFile::rewrite() {
    seen_.reset();
    const RecordsLock lock(path_, LOCK_EX);
    if (!lock.held()) {
        return; // another copy appends or rewrites: the next game tries again
    }
    RecordsContent content;
    int damaged = 0;
    if (!readLines(path_, content, damaged)) {
        return;
    }
    content.dropOldest(limit_ * 3 / 4);
    // A new file a killed run left half written: with the lock had alone, no copy is making one.
    const QFileInfo records(path_);
    for (const QString& left : QDir(records.absolutePath())
                                   .entryList({records.fileName() + QStringLiteral(".new-*")},
                                              QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::remove(records.absoluteDir().filePath(left));
    }
    const QString fresh = path_ + QStringLiteral(".new-%1").arg(::getpid());
    {
        const Descriptor fd(::open(nameOf(fresh).constData(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd || !writeWhole(fd.get(), content.text()) || ::fsync(fd.get()) != 0) {
            ::unlink(nameOf(fresh).constData());
            return;
        }
    }
    if (::rename(nameOf(fresh).constData(), nameOf(path_).constData()) != 0) {
        ::unlink(nameOf(fresh).constData());
        return;
    }
    const Descriptor folder(
        ::open(nameOf(QFileInfo(path_).absolutePath()).constData(), O_RDONLY | O_CLOEXEC));
    if (folder) {
        ::fsync(folder.get());
    }
    damagedLines_ = false;
}

int printRecords(RecordsFile file) {
    const std::string table = recordsTable(file.read().games());
    return std::fwrite(table.data(), 1, table.size(), stdout) == table.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}

} // namespace dublo
