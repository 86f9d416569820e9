#pragma once
// The seam to the Android host activity: a call names a host method and passes an ordered
// list of typed arguments (text, 32-bit integer, double, callback). A callback travels to
// the host as a handle, and the host later invokes it with one text argument, as often as it
// needs to. The platform glue implements it on Android; tests plug in a recording host.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using HostCallback = std::function<void(const std::string& text)>;
using HostArg = std::variant<std::string, int32_t, double, HostCallback>;
using HostArgs = std::vector<HostArg>;

class HostChannel {
public:
    virtual ~HostChannel() = default;
    // A call whose outcome is not examined.
    virtual void call(const std::string& method, const HostArgs& args) = 0;
    // A call that answers an integer; nothing when the call itself failed.
    virtual std::optional<int32_t> callInt(const std::string& method, const HostArgs& args) = 0;
};
