#include "services/AddressPolicy.h"

#include <gtest/gtest.h>

TEST (AddressPolicy, OnlyHttpsOrLoopbackHttpAddressesAreRequested)
{
    struct Row
    {
        const char* address;
        bool allowed;
    };

    const Row rows[] = {
        { "https://api.example.com/v1/", true },
        { "HTTPS://api.example.com/", true },
        { "http://127.0.0.1:8080/x/", true },
        { "http://localhost/x", true },
        { "http://api.example.com/", false },
        { "http://127.0.0.1.example.com/", false },
        { "http://127.0.0.1@example.com/", false },
        { "http://localhost:1@example.com/", false },
        { "http://localhost:80@example.com:80/", false },
        { "https://user:secret@api.example.com/", false },
        { "HTTPS://localhost:1@example.com/", false },
        { "http://LOCALHOST:8080/x", true },
        { "http://%6c%6fcalhost/x", true }, // the host it connects to is "localhost"
        { "http://127.1/", true },          // and 127.0.0.1
        { "http://127.0.0.%32/", false },
        { "http://localhost./", false },
        { "http://[::1]/", false },
        { "http://[::ffff:127.0.0.1]/", false },
        { "http://127.0.0.1:99999/", false },
        { "http://127.0.0.1:8080:8080/", false },
        { "//127.0.0.1/", false },
        { "ftp://127.0.0.1/", false },
        { "file:///etc/passwd", false },
        { "https://", false },
        { "not a url", false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (AddressPolicy::isAllowedAddress (juce::URL (row.address)), row.allowed) << row.address;
}

TEST (AddressPolicy, RedirectTargetsResolveLikeABrowser)
{
    struct Row
    {
        const char* request;
        const char* location;
        const char* expected;
    };

    const Row rows[] = {
        { "https://h/a/b", "https://other/x", "https://other/x" },
        { "https://h/a/b", "//other/x", "https://other/x" },
        { "https://h:8443/a/b", "/x", "https://h:8443/x" },
        { "https://h/a/b", "x", "https://h/a/x" },
        { "https://h/a/", "x", "https://h/a/x" },
        { "https://h/hop", "files/x", "https://h/files/x" },
        { "https://h", "x", "https://h/x" },
        { "https://h/a/b", "/ok?next=https://other/", "https://h/ok?next=https://other/" },
        { "https://h/a/b?q=1", "?page=2", "https://h/a/b?page=2" },
        { "https://h/a/b/c", "../x", "https://h/a/x" },
        { "https://h/a", "HTTPS://other/x", "https://other/x" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (AddressPolicy::resolveRedirect (juce::URL (row.request), row.location).toString (true), row.expected)
            << row.request << " + " << row.location;
}
