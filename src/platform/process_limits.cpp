// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/process_limits.h"

#include <sys/resource.h>

#include <algorithm>

namespace dublo {
namespace {

// RLIM_INFINITY becomes nullopt here and toRlim turns it back, so the comparisons in between never
// take that marker for a number.
std::optional<std::uint64_t> fromRlim(rlim_t value) {
    if (value == RLIM_INFINITY) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(value);
}

rlim_t toRlim(std::optional<std::uint64_t> value) {
    return value ? static_cast<rlim_t>(*value) : RLIM_INFINITY;
}

bool below(const std::optional<std::uint64_t>& limit, std::uint64_t needed) {
    return limit && *limit < needed;
}

// Raises one soft limit as far as raisedSoftLimit says, and gives the limit as it then is.
Limit raise(int resource, std::optional<std::uint64_t> ceiling) {
    rlimit now{};
    if (getrlimit(resource, &now) != 0) {
        // A limit that can't be read comes back as no limit, so limitsRefusal lets the start go
        // on.
        return {};
    }
    Limit limit{fromRlim(now.rlim_cur), fromRlim(now.rlim_max)};
    const std::optional<std::uint64_t> wanted = raisedSoftLimit(limit, ceiling);
    if (wanted != limit.soft) {
        now.rlim_cur = toRlim(wanted);
        // The hard limit goes back unchanged. If the call fails, limit.soft keeps its old value,
        // so limitsRefusal judges the limit in force.
        if (setrlimit(resource, &now) == 0) {
            limit.soft = wanted;
        }
    }
    return limit;
}

std::string mebibytes(std::uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

} // namespace

std::optional<std::uint64_t> raisedSoftLimit(const Limit& limit,
                                             std::optional<std::uint64_t> ceiling) {
    if (!limit.soft) {
        return limit.soft;
    }
    std::optional<std::uint64_t> wanted = limit.hard;
    // Hard 4096 with ceiling 1024 gives 1024, as does no hard limit; hard 512 stays 512.
    if (ceiling && (!wanted || *wanted > *ceiling)) {
        wanted = ceiling;
    }
    // Soft 2048 with wanted 1024 stays 2048. A null wanted (neither hard limit nor ceiling) passes
    // through and lifts the soft limit altogether.
    return wanted && *wanted <= *limit.soft ? limit.soft : wanted;
}

std::optional<std::string> limitsRefusal(const Limit& descriptors, const Limit& addressSpace) {
    // below() holds only for a limit that is set, so the message can dereference it; exactly 64 is
    // enough.
    if (below(descriptors.soft, neededDescriptors)) {
        return "dublo: the session lets the game open only " + std::to_string(*descriptors.soft) +
               " files at once (ulimit -n); it needs " + std::to_string(neededDescriptors);
    }
    if (below(addressSpace.soft, neededAddressSpace)) {
        return "dublo: the session limits the game's memory to " + mebibytes(*addressSpace.soft) +
               " of address space (ulimit -v); it needs " + mebibytes(neededAddressSpace);
    }
    return std::nullopt;
}

std::optional<std::string> raiseProcessLimits() {
    const Limit descriptors = raise(RLIMIT_NOFILE, descriptorCeiling);
    // Without a ceiling, address space rises to the hard limit itself.
    const Limit addressSpace = raise(RLIMIT_AS, std::nullopt);
    return limitsRefusal(descriptors, addressSpace);
}

} // namespace dublo
