// Addresses the update check cannot ask are refused before anything is sent.
#include <gtest/gtest.h>

#include "net/internet_request.h"

namespace {

TEST(InternetRequest, OnlyHttpAndHttpsAddresses) {
    net::InternetHandle session(InternetOpenA("LUMO 4.33", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    ASSERT_TRUE(session);
    for (const char* url : {"ftp://127.0.0.1/lumo?ver=4.33&type=xp", "file:///C:/lumo.txt?ver=4.33", "gopher://127.0.0.1/",
                            "not an address", "", "http://", "http://127.0.0.1:1/lumo?ver=4.33&type=xp"}) {
        net::InternetRequest request;
        EXPECT_FALSE(request.Open(session.get(), url, INTERNET_FLAG_RELOAD, 1, 2000)) << '"' << url << '"';
    }
}

}  // namespace
