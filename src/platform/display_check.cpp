// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/display_check.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace dublo {

namespace {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

// The list of platforms Qt tries, in order, before QT_QPA_PLATFORM or -platform: a
// Wayland session first, then X11.
std::string defaultPlatforms(const DisplayWorld& world) {
    const bool waylandSession = !world.environment("WAYLAND_DISPLAY").empty() ||
                                world.environment("XDG_SESSION_TYPE") == "wayland";
    return waylandSession ? "wayland;xcb" : "xcb"; // xcb, Qt's own default, tried last
}

std::string inQuotes(std::string_view text) {
    return "\"" + escapeControlCharacters(text) + "\"";
}

// Where Qt looks for platform plugins: the "platforms" folder of its own plugin folder, of
// each QT_PLUGIN_PATH entry and of the program's folder; and the extra folder as it is.
QStringList platformPluginFolders(const std::string& extraFolder) {
    QStringList folders;
    QStringList roots{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    const QString pluginPath = qEnvironmentVariable("QT_PLUGIN_PATH");
    if (!pluginPath.isEmpty()) {
        roots += pluginPath.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    }
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    if (program.exists()) {
        roots += QFileInfo(program.symLinkTarget()).absolutePath();
    }
    for (const QString& root : roots) {
        folders += root + QStringLiteral("/platforms");
    }
    if (!extraFolder.empty()) {
        folders += QString::fromLocal8Bit(extraFolder);
    }
    return folders;
}

// A plugin's keys are read from its metadata, without loading it. The files whose names
// hold the key ("libqxcb.so" for "xcb") are read first: usually the first one read is the one.
bool qtPluginInstalled(std::string_view key, const std::string& extraFolder) {
    const QString wanted =
        QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())).toLower();
    QStringList files;
    for (const QString& folder : platformPluginFolders(extraFolder)) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (QLibrary::isLibrary(file)) {
                files += dir.filePath(file);
            }
        }
    }
    std::stable_partition(files.begin(), files.end(), [&wanted](const QString& path) {
        return QFileInfo(path).fileName().contains(wanted, Qt::CaseInsensitive);
    });
    for (const QString& file : files) {
        const QPluginLoader plugin(file);
        const QJsonArray keys = plugin.metaData()
                                    .value(QStringLiteral("MetaData"))
                                    .toObject()
                                    .value(QStringLiteral("Keys"))
                                    .toArray();
        for (const auto& candidate : keys) {
            if (candidate.toString().toLower() == wanted) {
                return true;
            }
        }
    }
    return false;
}

bool x11Answers(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

bool waylandAnswers(const std::string& socketName) {
    std::string path = socketName;
    if (path.empty() || path.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime) {
            return false;
        }
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const bool reached =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return reached;
}

} // namespace

std::string escapeControlCharacters(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else if (c == '\\') {
            escaped += "\\\\";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> displayProblem(const DisplayRequest& request,
                                          const DisplayWorld& world) {
    // Qt's order of precedence: -platform, then QT_QPA_PLATFORM, then its own default.
    std::string platforms = request.platform;
    if (platforms.empty()) {
        platforms = world.environment("QT_QPA_PLATFORM");
    }
    if (platforms.empty()) {
        platforms = defaultPlatforms(world);
    }

    // -platformpluginpath, even an empty one, replaces QT_QPA_PLATFORM_PLUGIN_PATH.
    const std::string pluginFolder =
        request.pluginPath ? *request.pluginPath : world.environment("QT_QPA_PLATFORM_PLUGIN_PATH");

    std::vector<std::string> problems;
    for (const std::string& entry : split(platforms, ';')) {
        // "name:option=value,…": the options are the plugin's business.
        const std::string name = lower(entry.substr(0, entry.find(':')));
        if (name.empty()) {
            continue;
        }
        if (!world.pluginInstalled(name, pluginFolder)) {
            problems.push_back("no Qt platform plugin " + inQuotes(name) + " is installed");
            continue;
        }
        if (name == "xcb") {
            const std::string display =
                request.display.empty() ? world.environment("DISPLAY") : request.display;
            if (display.empty()) {
                problems.emplace_back("no display: DISPLAY is not set");
            } else if (!world.x11Reachable(display)) {
                problems.push_back("cannot open display " + inQuotes(display));
            } else {
                return std::nullopt;
            }
            continue;
        }
        if (name.rfind("wayland", 0) == 0) {
            std::string socket = world.environment("WAYLAND_DISPLAY");
            if (socket.empty()) {
                socket = "wayland-0";
            }
            if (!world.waylandReachable(socket)) {
                problems.push_back("cannot reach the Wayland display " + inQuotes(socket));
                continue;
            }
            return std::nullopt;
        }
        return std::nullopt; // offscreen, vnc, eglfs …: the plugin itself will tell
    }
    if (problems.empty()) {
        return "no Qt platform named in " + inQuotes(platforms);
    }
    std::string joined;
    for (const std::string& problem : problems) {
        joined += (joined.empty() ? "" : "; ") + problem;
    }
    return joined;
}

bool displayAvailable(const DisplayRequest& request, std::string& problem) {
    const DisplayWorld world{[](const char* name) {
                                 const char* value = std::getenv(name);
                                 return value ? std::string(value) : std::string();
                             },
                             qtPluginInstalled, x11Answers, waylandAnswers};
    if (auto found = displayProblem(request, world)) {
        problem = std::move(*found);
        return false;
    }
    return true;
}

} // namespace dublo
