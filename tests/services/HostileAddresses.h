#pragma once

#include "support/LocalHttpServer.h"

#include <string>
#include <vector>

/** Addresses that read as the loopback host (or as https) to a careless parser while they lead
    to another host: the server given, which listens on a loopback address the policy does not
    name (127.0.0.2), so that a request that slips through shows in its connection count. */
inline std::vector<std::string> hostileAddresses (const TessaryTest::LocalHttpServer& elsewhere)
{
    const auto hostAndPort = elsewhere.getHost() + ":" + std::to_string (elsewhere.getPort());
    const auto port = std::to_string (elsewhere.getPort());

    return {
        // User information that reads as the loopback host, its port or nothing at all.
        "http://localhost:1@" + hostAndPort + "/x",
        "http://127.0.0.1:1@" + hostAndPort + "/x",
        "http://127.0.0.1@" + hostAndPort + "/x",
        "http://localhost:" + port + "@" + hostAndPort + "/x",
        "http://127.0.0.1:@" + hostAndPort + "/x",
        "http://@" + hostAndPort + "/x",
        "http://127.0.0.1\\@" + hostAndPort + "/x",
        "http://[::1]@" + hostAndPort + "/x",
        // Upper case, and https, which any host may have, though never with user information.
        "HTTP://LOCALHOST:1@" + hostAndPort + "/x",
        "HTTPS://127.0.0.1:1@" + hostAndPort + "/x",
        "https://localhost@" + hostAndPort + "/x",
        // The other loopback address in its own forms: plain, percent-encoded, numeric, IPv6.
        "http://" + hostAndPort + "/x",
        "http://127.0.0.%32:" + port + "/x",
        "http://127.0.0.1%40" + hostAndPort + "/x",
        "http://2130706434:" + port + "/x",
        "http://0x7f.0.0.2:" + port + "/x",
        "http://[::ffff:127.0.0.2]:" + port + "/x",
    };
}
