#pragma once
// The persistent-state store: keeps one record in one file of the writable directory,
// through a listener that turns the record into what is written and back.
//
// save(record) asks the listener's "save" step for the value to keep, a record whose field
// `data` holds the bytes; load() hands the listener's "load" step {"data": bytes} and answers
// what the listener answers. When the store fails it calls the listener with an error code
// instead of a step, and the listener answers nothing.
//
// Safety of the file: the bytes are framed (StateFrame.h) and written atomically; before each
// save a good current file becomes "<file>.bak". A load that fails on the file falls back to
// the backup (and restores the file from it); a file that cannot be read is first kept aside
// as "<file>.broken-<seconds since 1970>" so nothing good is lost and nothing bad is reused.
//
// A file larger than maxFileBytes (far above any record the game writes: a full gallery and
// every pencil group come to a few kilobytes), or one that is not a regular file (a folder, a
// pipe, a link), cannot be read and goes aside the same way, unread.
//
// The owner (the player record) keeps the store for the life of the process.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

struct StateEvent {
    std::string name;       // "save" or "load"
    Value values;           // save: the record; load: {"data": bytes read back}
    std::string errorCode;  // set (and `values` null) when the store reports a failure:
                            // "fileNotFound", "invalidFile", "invalidContents",
                            // "invalidValues", "writeFailed"
};

using StateListener = std::function<std::optional<Value>(const StateEvent& event)>;

class StateStore {
public:
    static constexpr std::size_t maxFileBytes = 4u << 20;

    // The file lives in the writable directory as it stands at this call.
    void init(StateListener listener, std::string fileName, std::string secret);

    std::optional<Value> load();
    bool save(const Value& record);

    const std::string& filePath() const { return m_path; }
    std::string backupPath() const { return m_path + ".bak"; }

private:
    // The payload of a file whose frame is intact.
    std::optional<std::string> readPayload(const std::string& path, std::string* why);
    std::optional<Value> decode(const std::string& payload);
    void keepAside(const std::string& path, const std::string& why);
    std::nullopt_t fail(const char* step, const std::string& errorCode);

    StateListener m_listener;
    std::string m_path;
    std::string m_secret;
};

}  // namespace engine
