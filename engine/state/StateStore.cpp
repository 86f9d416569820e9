/*
 * Moves one record between the listener, which turns it into bytes and back, and a framed file
 * with a backup. init comes first, as it sets the listener, path and secret the other steps share.
 * Loading tries the file, then the backup, each through the frame check and then the listener;
 * saving asks the listener before it touches the disk.
 */
#include "engine/state/StateStore.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/state/StateFrame.h"

namespace engine {

namespace {
// Whether anything stands at `path`, a link included (one to nowhere as well).
bool exists(const std::string& path) {
    // Taking an error_code keeps a failed lookup from throwing.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}
}  // namespace

void StateStore::init(StateListener listener, std::string fileName, std::string secret) {
    m_listener = std::move(listener);
    m_path = FileUtils::instance().getWritablePath() + fileName;
    m_secret = std::move(secret);
}

std::optional<Value> StateStore::load() {
    const std::string backup = backupPath();
    const bool haveFile = exists(m_path);
    const bool haveBackup = exists(backup);
    if (!haveFile && !haveBackup) return fail("load", "fileNotFound");

    std::string errorCode;
    if (haveFile) {
        std::string why;
        const auto payload = readPayload(m_path, &why);
        if (payload) {
            if (auto record = decode(*payload)) return record;
            why = "contents not accepted";
        }
        log("state file " + m_path + " cannot be used (" + why + ")");
        // A payload means the frame was intact and the listener refused the contents; no payload
        // means the read or the frame check failed.
        errorCode = payload ? "invalidContents" : "invalidFile";
        keepAside(m_path, why);
    }
    if (haveBackup) {
        std::string why;
        const auto payload = readPayload(backup, &why);
        if (payload) {
            if (auto record = decode(*payload)) {
                log("state file restored from " + backup);
                // Frames the same payload again rather than moving the backup, which stays in
                // place.
                FileUtils::instance().writeFileAtomically(m_path, frameState(*payload, m_secret));
                return record;
            }
            why = "contents not accepted";
        }
        log("state file " + backup + " cannot be used (" + why + ")");
        // The main file's code wins: with a broken frame there and refused contents in the backup,
        // the listener hears "invalidFile".
        if (errorCode.empty()) errorCode = payload ? "invalidContents" : "invalidFile";
        keepAside(backup, why);
    }
    return fail("load", errorCode);
}

bool StateStore::save(const Value& record) {
    std::optional<Value> answer;
    if (m_listener) answer = m_listener(StateEvent{"save", record, {}});
    // The checks run left to right, so `data` is looked up only in an object that has it. A
    // refusal here leaves both files untouched.
    if (!answer || !answer->is_object() || !answer->contains("data") ||
        !(*answer)["data"].is_string()) {
        fail("save", "invalidValues");
        return false;
    }
    const std::string file = frameState((*answer)["data"].get_ref<const std::string&>(), m_secret);
    // Only an intact file may replace the backup: a damaged one must never push out the
    // last good copy.
    auto& files = FileUtils::instance();
    // Intact means the frame alone; the listener is not asked. Between the rename and the write
    // the record exists only as the backup, which load falls back to.
    if (readPayload(m_path, nullptr)) files.renameFile(m_path, backupPath());
    if (!files.writeFileAtomically(m_path, file)) {
        fail("save", "writeFailed");
        return false;
    }
    return true;
}

// `why` may be null, as when save needs only a yes or no.
std::optional<std::string> StateStore::readPayload(const std::string& path, std::string* why) {
    std::string reason;
    const auto bytes = FileUtils::instance().readFile(path, maxFileBytes, &reason);
    if (!bytes) {
        if (why) *why = "cannot be read: " + reason;
        return std::nullopt;
    }
    return unframeState(*bytes, m_secret, why);
}

// With no listener the answer is nothing, which load treats as refused contents.
std::optional<Value> StateStore::decode(const std::string& payload) {
    if (!m_listener) return std::nullopt;
    Value values = Value::object();
    values["data"] = payload;
    return m_listener(StateEvent{"load", std::move(values), {}});
}

void StateStore::keepAside(const std::string& path, const std::string& why) {
    FileUtils::instance().setAside(path, "cannot be used (" + why + ")");
}

// Returning nullopt_t lets load report and return empty in one statement; the listener's answer is
// ignored.
std::nullopt_t StateStore::fail(const char* step, const std::string& errorCode) {
    if (m_listener) m_listener(StateEvent{step, Value(), errorCode});
    return std::nullopt;
}

}  // namespace engine
