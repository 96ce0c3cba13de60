// The question the Qt backend asks a Wayland compositor before it picks a
// platform plugin (does it frame windows itself?), against a fake compositor
// that answers with a fixed list of globals, or badly.
#include "ui/platform/qt/DisplayStartup.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace vortela::platform::qt {
namespace {

void put(std::vector<std::uint32_t>& out, std::uint32_t object, std::uint32_t opcode,
         const std::vector<std::uint32_t>& body) {
    out.push_back(object);
    out.push_back(static_cast<std::uint32_t>((8 + 4 * body.size()) << 16) | opcode);
    out.insert(out.end(), body.begin(), body.end());
}

// registry.global(name, interface, version), the string padded to 4 bytes.
void global(std::vector<std::uint32_t>& out, std::uint32_t name, const std::string& interface) {
    std::vector<std::uint32_t> body = {name, static_cast<std::uint32_t>(interface.size() + 1)};
    std::string padded = interface;
    padded.resize((interface.size() + 4) / 4 * 4, '\0');
    for (std::size_t i = 0; i < padded.size(); i += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, padded.data() + i, sizeof word);
        body.push_back(word);
    }
    body.push_back(1);
    put(out, 2, 0, body);
}

// A compositor on a socket of its own for one client: it reads the two
// requests, writes `events` and waits for the client to go.
class FakeCompositor {
public:
    explicit FakeCompositor(std::vector<std::uint32_t> events) {
        char folder[] = "/tmp/vortela-wayland-XXXXXX";
        directory_ = ::mkdtemp(folder);
        path_ = directory_ + "/wayland-0";
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, 1), 0);
        thread_ = std::thread([this, events = std::move(events)] {
            const int client = ::accept(listener_, nullptr, nullptr);
            std::uint32_t requests[6] = {};
            std::size_t got = 0;
            while (got < sizeof requests) {
                const ssize_t n =
                    ::read(client, reinterpret_cast<char*>(requests) + got, sizeof requests - got);
                if (n <= 0) {
                    break;
                }
                got += static_cast<std::size_t>(n);
            }
            requests_.assign(requests, requests + 6);
            if (!events.empty()) {
                EXPECT_EQ(::write(client, events.data(), events.size() * 4),
                          static_cast<ssize_t>(events.size() * 4));
            }
            char rest = 0;
            while (::read(client, &rest, 1) > 0) {
            }
            ::close(client);
        });
    }
    ~FakeCompositor() {
        finish();
        ::close(listener_);
        ::unlink(path_.c_str());
        ::rmdir(directory_.c_str());
    }
    const std::string& path() const { return path_; }
    // The requests it read, once the client has gone.
    const std::vector<std::uint32_t>& finish() {
        if (thread_.joinable()) {
            thread_.join();
        }
        return requests_;
    }

private:
    std::string directory_;
    std::string path_;
    int listener_ = -1;
    std::vector<std::uint32_t> requests_;
    std::thread thread_;
};

struct ProbeRow {
    const char* what;
    std::vector<std::string> globals;
    bool done;  // the sync's callback reports done after the globals
    bool error; // the display reports an error first
    ServerDecorations expected;
};

TEST(WaylandProbe, TellsWhetherTheCompositorFramesWindows) {
    const ProbeRow rows[] = {
        {"KWin, sway: xdg-decoration offered",
         {"wl_compositor", "xdg_wm_base", "zxdg_decoration_manager_v1", "wl_seat"},
         true,
         false,
         ServerDecorations::offered},
        {"mutter, weston: none",
         {"wl_compositor", "wl_shm", "xdg_wm_base", "zxdg_decoration_manager_v2x", "wl_seat"},
         true,
         false,
         ServerDecorations::notOffered},
        {"no global at all", {}, true, false, ServerDecorations::notOffered},
        {"stops answering", {"wl_compositor"}, false, false, ServerDecorations::noAnswer},
        {"takes the connection, never answers", {}, false, false, ServerDecorations::noAnswer},
        {"an error", {}, true, true, ServerDecorations::unknown},
    };
    for (const ProbeRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::uint32_t> events;
        if (row.error) {
            put(events, 1, 0, {1, 1, 0});
        }
        std::uint32_t name = 1;
        for (const std::string& interface : row.globals) {
            global(events, name++, interface);
        }
        if (row.done) {
            put(events, 3, 0, {7});
            put(events, 1, 1, {3}); // delete_id
        }
        FakeCompositor compositor(events);
        EXPECT_EQ(serverDecorations(compositor.path(), 300), row.expected);
        // get_registry (opcode 1) as object 2, then sync (opcode 0) as object 3.
        const std::vector<std::uint32_t> asked = {1, (12U << 16) | 1U, 2, 1, (12U << 16), 3};
        EXPECT_EQ(compositor.finish(), asked);
    }
}

// A listener that never accepts, its backlog filled: a blocking connect
// would wait for ever.
TEST(WaylandProbe, AFullBacklogIsNoAnswer) {
    char folder[] = "/tmp/vortela-wayland-XXXXXX";
    const std::string directory = ::mkdtemp(folder);
    const std::string path = directory + "/wayland-0";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<int> waiting;
    for (int i = 0; i < 16; ++i) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        waiting.push_back(client);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ASSERT_EQ(errno, EAGAIN);
            break;
        }
    }
    EXPECT_EQ(serverDecorations(path, 300), ServerDecorations::noAnswer);
    for (const int client : waiting) {
        ::close(client);
    }
    ::close(listener);
    ::unlink(path.c_str());
    ::rmdir(directory.c_str());
}

TEST(WaylandProbe, NoCompositorIsUnknown) {
    EXPECT_EQ(serverDecorations("/nonexistent/vortela/wayland-0", 300), ServerDecorations::unknown);
    EXPECT_EQ(serverDecorations("", 300), ServerDecorations::unknown);
}

} // namespace
} // namespace vortela::platform::qt
