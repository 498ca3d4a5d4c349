// Links: only http, https and market addresses reach the opener.
#include <gtest/gtest.h>

#include "engine/services/services.h"
#include "engine/services/url_opener.h"

namespace glim {
namespace {

TEST(UrlOpener, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.x", true},
        {"http://example.com", true},
        {"market://details?id=com.x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"--help", false},
        {"https://example.com/\nrm -rf", false},
        {"", false},
    };
    auto rec = std::make_shared<RecordingUrlOpener>();
    Services::set<UrlOpener>(rec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::openUrl(c.url), c.allowed);
    }
    // Three of the nine addresses are allowed, so a refused one that still reached the opener
    // would raise this count.
    EXPECT_EQ(rec->opened.size(), 3u);
    Services::reset<UrlOpener>();
    EXPECT_FALSE(UrlOpener::openUrl("https://example.com"));  // none installed: nothing opens
}

}  // namespace
}  // namespace glim
